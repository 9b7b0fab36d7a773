/*
 * Builds the bar and the grid in viewDidLoad, asks the shared library query for photos and feeds
 * the answer through setPhotos, which reloads the grid. A photo's mark lives on its LocalPhoto
 * object, where the cells read it on reload, while selectedPhotos_ keeps the marking order and
 * selectedPhototsCount_ the number shown, so a tap has to change all three together. The count
 * drives the confirm button through updateSureButton, and confirm ends the flow by dismissing the
 * picker and passing the list on.
 */
#include "App/Media/NMPhotoViewController.h"

#include "App/Media/LocalPhotoThumbnailLoader.h"
#include "App/Media/NMPhototCollectionViewCell.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Utils/SimpleLocalPhotoQueryTools.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"

#include <QPointer>

#include <cerrno>
#include <cmath>

namespace {
const QString kTitle = QStringLiteral("相机胶卷");
constexpr int kSureButtonWidth = 80;
}  // namespace

// Three error numbers get fixed wording and the rest fall back to the error's own description;
// ENOENT, for instance, gives "无法读取相册：文件夹不存在". It is static, so it needs no picker.
QString NMPhotoViewController::libraryUnreadableText(const ErrorBean& error) {
  // The library's error code is the system's error number for its folder.
  QString reason;
  switch (error.errorCode()) {
    case ENOENT:
      reason = QStringLiteral("文件夹不存在");
      break;
    case ENOTDIR:
      reason = QStringLiteral("路径不是文件夹");
      break;
    case EACCES:
      reason = QStringLiteral("没有读取权限");
      break;
    default:
      reason = error.localizedDescription();
      break;
  }
  return QStringLiteral("无法读取相册：%1").arg(reason);
}

NMPhotoViewController::NMPhotoViewController(QObject* parent)
    : ViewController(parent), thumbnailLoader_(new LocalPhotoThumbnailLoader(LocalPhotoThumbnailLoader::kDefaultLimitBytes, this)) {}

NMPhotoViewController::~NMPhotoViewController() = default;

// Before the view is loaded there is no button to update, and viewDidLoad picks up the stored
// limit later. Photos already marked stay marked when the limit drops.
void NMPhotoViewController::setMaxPhotos(quint64 maxPhotos) {
  maxPhotos_ = maxPhotos;
  if (sureButton_) updateSureButton();
}

void NMPhotoViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();

  navigationBar_ = new NavigationBar(root);
  navigationBar_->setBackgroundImage(Image::imageNamed(QStringLiteral("navigation_bar_bg.png")));
  TextAttributes title;
  title.foregroundColor = QColor(Qt::white);
  title.font = Font::system(18, QFont::Medium);
  navigationBar_->setTitleTextAttributes(title);
  barItem_ = new NavigationItem(this);
  barItem_->setTitle(kTitle);
  leftBarButtonItem_ = new BarButtonItem(Image::imageNamed(QStringLiteral("back_n.png")), BarButtonItemStylePlain,
                                         [this] { goBackAction(); }, this);
  barItem_->setLeftBarButtonItem(leftBarButtonItem_);
  sureButton_ = new Button;
  sureButton_->setTitleFont(Font::system(15));
  sureButton_->setFixedSize(kSureButtonWidth, NavigationBar::kBarHeight);
  sureButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { confirm(); }, this);
  rightBarButtonItem_ = new BarButtonItem(sureButton_, this);
  barItem_->setRightBarButtonItem(rightBarButtonItem_);
  navigationBar_->setItem(barItem_, false);

  collectionView_ = new CollectionView(root);
  // Cells are made on demand and all share the picker's one loader, so a thumbnail it has cached
  // can serve whichever cell shows that photo next.
  collectionView_->registerClass(NMPhototCollectionViewCell::kReuseIdentifier,
                                 [this] { return new NMPhototCollectionViewCell(thumbnailLoader_); });
  collectionView_->setDataSource(this);
  collectionView_->setDelegate(this);

  photos_.clear();
  selectedPhotos_.clear();
  // Has to come after the confirm button is created, because updateSureButton uses it without a
  // null check. It also gives the button its first title and disabled state.
  setSelectedPhototsCount(0);

  // Every opening lists the library afresh, so a picker starts with nothing marked. A library that
  // cannot be read answers no photos: the grid stays empty, the confirm button disabled, and a toast
  // says why.
  QPointer<NMPhotoViewController> self(this);
  SimpleLocalPhotoQueryTools::sharedInstance().queryLocalPhotoWithCompleteBlock(
      [self](const PhotoList& photos, const std::optional<ErrorBean>& error) {
        // The user may have left before the answer arrives; the guarded pointer is null then, and
        // both the toast and the update are skipped.
        if (!self) return;
        if (error) {
          Log::line(QStringLiteral("photo picker: the library cannot be read: %1").arg(error->errorMessage()));
          SimpleToast::showWithText(libraryUnreadableText(*error), kLibraryUnreadableToastSeconds);
        }
        self->setPhotos(photos);
      });
  // Empties the grid until the library answers. This order counts on the completion running later:
  // an answer delivered inside the query call would be wiped here.
  setPhotos({});
}

void NMPhotoViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int barHeight = NavigationBar::fullHeight();
  navigationBar_->setGeometry(0, 0, view()->width(), barHeight);
  collectionView_->setGeometry(0, barHeight, view()->width(), view()->height() - barHeight);
}

// Leaves the marks and their count alone. Without a view the list is only stored, and viewDidLoad
// clears it again.
void NMPhotoViewController::setPhotos(const PhotoList& photos) {
  photos_ = photos;
  if (collectionView_) collectionView_->reloadData();
}

void NMPhotoViewController::setSelectedPhototsCount(quint64 count) {
  selectedPhototsCount_ = count;
  updateSureButton();
}

// With 2 photos marked and a limit of 9 the title reads "确定(2/9)" at full opacity; with none
// marked the button is disabled and its title fades to 40%.
void NMPhotoViewController::updateSureButton() {
  const quint64 count = selectedPhototsCount_;
  sureButton_->setEnabled(count != 0);
  QColor titleColor(Qt::white);
  titleColor.setAlphaF(count != 0 ? 1.0 : 0.4);
  sureButton_->setTitleColor(titleColor, ControlStateNormal);
  const QString title = QStringLiteral("确定(%1/%2)").arg(count).arg(maxPhotos_);
  sureButton_->setTitle(title, ControlStateNormal);
  sureButton_->setTitle(title, ControlStateHighlighted);
}

// Rounds up so a thumbnail is not smaller than its square: a width of 375 gives (375 - 10) / 3 =
// 121.67, and at a pixel ratio of 2 that is 243.33, so 244. The lower bound of 1 covers a grid not
// laid out yet, whose width of 0 would give a negative side.
int NMPhotoViewController::thumbnailPixelSide() const {
  const qreal side = (collectionView_->width() - 2 * kGap) / 3;
  return qMax(1, int(std::ceil(side * collectionView_->devicePixelRatioF())));
}

int NMPhotoViewController::collectionViewNumberOfItemsInSection(CollectionView*, int) { return int(photos_.size()); }

CollectionViewCell* NMPhotoViewController::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                                const IndexPath& indexPath) {
  // The cast holds because viewDidLoad registers this cell class under the identifier. A row past
  // the end yields a null photo, which the cell shows as an unmarked placeholder.
  auto* cell = static_cast<NMPhototCollectionViewCell*>(
      collectionView->dequeueReusableCellWithReuseIdentifier(NMPhototCollectionViewCell::kReuseIdentifier, indexPath));
  cell->setLocalPhoto(photos_.value(indexPath.row), thumbnailPixelSide());
  return cell;
}

// Three squares and the two gaps between them fill the width exactly. thumbnailPixelSide repeats
// this formula, so change both together.
QSizeF NMPhotoViewController::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath&) {
  const qreal side = (collectionView->width() - 2 * kGap) / 3;
  return QSizeF(side, side);
}

QMarginsF NMPhotoViewController::collectionViewInsetForSectionAtIndex(CollectionView*, int) {
  // Gaps go above and below only; side insets would take width that the square size has already
  // used up, and three squares would no longer fit.
  return QMarginsF(0, kGap, 0, kGap);
}

qreal NMPhotoViewController::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView*, int) { return kGap; }

qreal NMPhotoViewController::collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView*, int) {
  return kGap;
}

void NMPhotoViewController::collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView,
                                                                   const IndexPath& indexPath) {
  const std::shared_ptr<LocalPhoto> photo = photos_.value(indexPath.row);
  if (!photo) return;
  const bool belowLimit = quint64(selectedPhotos_.size()) < maxPhotos_;
  // Unmarking is tested before the limit, so it still works when the limit is reached. The mark
  // changes before reloadData because the cells read it from the photo.
  if (photo->isChecked()) {
    photo->setIsChecked(false);
    selectedPhotos_.removeAll(photo);
    collectionView->reloadData();
    setSelectedPhototsCount(selectedPhototsCount_ - 1);
    return;
  }
  // At the limit a tap on an unmarked photo does nothing, without a message.
  if (!belowLimit) return;
  photo->setIsChecked(true);
  collectionView->reloadData();
  selectedPhotos_.append(photo);
  setSelectedPhototsCount(selectedPhototsCount_ + 1);
}

void NMPhotoViewController::confirm() {
  // The picker leaves with the dismissal; the opener hears the marked photos at once.
  const PhotoList selected = selectedPhotos_;
  // The block and the list are copied before the dismissal, so the call below touches no member of
  // a picker that may be gone by then. An empty block is skipped, since calling one would throw.
  const TapActionBlock block = tapActionBlock_;
  dismissViewControllerAnimated(true);
  if (block) block(selected);
}
