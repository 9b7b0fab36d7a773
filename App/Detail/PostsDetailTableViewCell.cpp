/*
 * Shows a text-and-picture post as one table row and sizes it from pictures that arrive later.
 * Binding fills the texts, then starts one download per new address, along one path for a single
 * picture and another for several. Each ended download recomputes the column height and signals
 * heightCalculateComplete_; with several pictures, the views are placed when the count of running
 * downloads returns to 0. Views, addresses and pictures are kept across bindings, and
 * cacheImageKeys_ is matched to the views by position.
 */
#include "App/Detail/PostsDetailTableViewCell.h"

#include "App/Detail/DetailPublisherHeaderView.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

PostsDetailTableViewCell::PostsDetailTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);

  headerView_ = new DetailPublisherHeaderView;
  // The blocks below hold the cell weakly, so a late call after its destruction does nothing.
  QPointer<PostsDetailTableViewCell> self(this);
  headerView_->setTapAvatarBlock([self] {
    if (self && self->tapAvatarImageActionBlock_) self->tapAvatarImageActionBlock_(self->viewModel_);
  });

  contentLabel_ = new Label;
  contentLabel_->setFont(Font::system(15));
  contentLabel_->setTextColor(QColor(0x34, 0x34, 0x34));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setLineSpacing(4);

  scrollContentView_ = new QWidget;
  scrollContentView_->setFixedHeight(0);
  // The constant may be fractional while a widget's height is whole, so it is rounded up: 304.4
  // gives 305.
  scrollContentheightLayout_ =
      new LayoutConstant(this, 0, [this](qreal height) { scrollContentView_->setFixedHeight(int(std::ceil(height))); });

  // The room below the column holds the topic button of a fans' post.
  bottomRoom_ = new QWidget;
  bottomRoom_->setFixedHeight(int(kTopicButtonRoom));
  topicButton_ = new Button(bottomRoom_);
  topicButton_->setTitleFont(Font::system(13));
  topicButton_->setTitleColor(QColor(0x44, 0xB8, 0xFF));
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  topicButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self && self->tapTopicActionBlock_ && self->viewModel_)
      self->tapTopicActionBlock_(self->viewModel_->topicID(), self->viewModel_->topicName());
  }, this);
  auto* roomRow = new QHBoxLayout(bottomRoom_);
  roomRow->setContentsMargins(5, 0, 0, 4);
  roomRow->addWidget(topicButton_);
  roomRow->addStretch(1);
  scrollContentToBottomLayout_ =
      new LayoutConstant(this, kTopicButtonRoom, [this](qreal room) { bottomRoom_->setFixedHeight(int(room)); });

  // The texts stand 15 points in; the column 10.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(12);
  texts->addWidget(headerView_);
  texts->addWidget(contentLabel_);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(int(kColumnSideMargin), 0, int(kColumnSideMargin), 0);
  column->setSpacing(12);
  column->addLayout(texts);
  column->addWidget(scrollContentView_);
  column->addWidget(bottomRoom_);
  column->addStretch(1);
  // The column's margin of 10 already applies to the texts, so they add only 15 - 10 = 5.
  texts->setContentsMargins(15 - int(kColumnSideMargin), 15, 15 - int(kColumnSideMargin), 0);

  // Every time no multi-picture download is under way, the pictures that arrived are placed.
  dowloadingImageCount_.observe(this, [this](const int& count) {
    if (count == 0) imageViewUpdatelayout();
  });
}

// Taken from the screen and not from the widget, so heights can be worked out before the cell is
// laid out. A screen 375 wide gives 355.
qreal PostsDetailTableViewCell::columnWidth() const {
  return DeviceProfile::current().screenWidth() - 2 * kColumnSideMargin;
}

// Keeps the picture's shape at the column's width: 710 by 400 in a column of 355 gives 400 * 355 /
// 710 = 200. A null picture gives 0, which also keeps the division from a zero width.
qreal PostsDetailTableViewCell::scaledHeight(const QImage& picture) const {
  if (picture.isNull() || picture.width() <= 0) return 0;
  return picture.height() * columnWidth() / picture.width();
}

// Both values must change together: contentFittingHeightForWidth subtracts the applied height and
// heightForWidth adds albumViewHeight_ in its place.
void PostsDetailTableViewCell::setColumnHeight(double height) {
  scrollContentheightLayout_->setConstant(height);
  albumViewHeight_ = height;
}

void PostsDetailTableViewCell::setViewModel(std::shared_ptr<DetailViewModel> viewModel) {
  // bindViewModel dereferences the model without a check, so null must not get past here.
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  bindViewModel();
}

void PostsDetailTableViewCell::bindViewModel() {
  const DetailViewModel& model = *viewModel_;
  headerView_->bindDetailViewModel(viewModel_);
  const QString topicTitle = QStringLiteral("#%1#").arg(model.topicName());
  topicButton_->setTitle(topicTitle, ControlStateNormal);
  topicButton_->setTitle(topicTitle, ControlStateHighlighted);
  // The button and the room below the column change together, so a hidden button leaves no blank
  // strip. A type not listed keeps what the last binding set.
  switch (model.detailViewModelType()) {
    case DetailViewModelTypeEnumNews:
    case DetailViewModelTypeEnumImages:
    case DetailViewModelTypeEnumStar:
    case DetailViewModelTypeEnumTopic:
      // Hidden, not taken out: a refresh that makes the post a fans' post shows it again.
      topicButton_->hide();
      scrollContentToBottomLayout_->setConstant(0);
      break;
    case DetailViewModelTypeEnumFans:
      topicButton_->show();
      scrollContentToBottomLayout_->setConstant(kTopicButtonRoom);
      break;
    default:
      break;
  }
  contentLabel_->setText(model.content());
  forgetContentSizes();

  const QList<std::shared_ptr<Album>> albums = model.imageAlbumList();
  if (albums.size() == 1) {
    heightCalculateComplete_.set(false);
    const QString urlText = albums.first() ? albums.first()->mediumImageUrl() : QString();
    // The address stays known even after a failed download, so binding the same post again does
    // not start another one here.
    if (distinctimageViewDic_.contains(urlText)) return;
    ImageView* view = makePictureView(urlText);
    singleImageView_ = view;
    view->show();
    QPointer<PostsDetailTableViewCell> self(this);
    view->setImageWithURL(QUrl(urlText), {}, [self](const QImage& picture, const ImageLoadError&) {
      if (self) self->singlePictureArrived(picture);
    });
    // Called without an event to pin the new view to the column at once.
    resizeEvent(nullptr);
    return;
  }
  for (const auto& album : albums) {
    const QString urlText = album ? album->mediumImageUrl() : QString();
    // A repeated address gets no second view and no second key, so the key added below belongs to
    // the view just made.
    if (distinctimageViewDic_.contains(urlText)) continue;
    ImageView* view = makePictureView(urlText);
    const QUrl url(urlText);
    cacheImageKeys_.append(url);
    // Counted before the request, so that even a callback that came at once would find its own
    // download in the count.
    dowloadingImageCount_.set(dowloadingImageCount_.get() + 1);
    QPointer<PostsDetailTableViewCell> self(this);
    view->setImageWithURL(url, {}, [self, url](const QImage& picture, const ImageLoadError&) {
      if (self) self->multiPictureEnded(url, picture);
    });
  }
}

// Makes a hidden view inside the column and records it twice: in the list for its position, and
// under its address for spotting repeats and for finding the address of a tapped view. The tap
// looks up the view's position when it happens.
ImageView* PostsDetailTableViewCell::makePictureView(const QString& urlText) {
  auto* view = new ImageView(scrollContentView_);
  view->setContentMode(ViewContentModeScaleAspectFill);
  View::setUserInteractionEnabled(view, true);
  // Not placed until its height is known.
  view->hide();
  auto* tap = new TapGestureRecognizer(view);
  QPointer<PostsDetailTableViewCell> self(this);
  QPointer<ImageView> tapped(view);
  tap->addTarget([self, tapped](GestureRecognizer*) {
    if (self && tapped) self->singleTapAction(int(self->cacheImageViews_.indexOf(tapped.data())));
  });
  tap->attachTo(view);
  cacheImageViews_.append(view);
  distinctimageViewDic_.insert(urlText, view);
  return view;
}

void PostsDetailTableViewCell::singlePictureArrived(const QImage& picture) {
  // A failed picture takes no room; the screen still hears that the height is settled.
  setColumnHeight(scaledHeight(picture));
  // The column has a new height, so the view is pinned to it again before the screen is told.
  resizeEvent(nullptr);
  // Set last, so that an observer reading albumViewHeight gets the new height.
  heightCalculateComplete_.set(true);
}

// Runs once for each ended download and adds up the whole column anew, so the order of arrival
// does not matter. With heights of 200 and 100 and a failed picture between them, the column is
// 200 + 100 + 5 = 305.
void PostsDetailTableViewCell::multiPictureEnded(const QUrl& url, const QImage& picture) {
  cacheImages_.insert(url, picture);
  setColumnHeight(0);
  // Goes back to false first, so that the true below is a change of value each time.
  heightCalculateComplete_.set(false);
  // Only pictures that arrived take room, with one gap between two of them.
  double height = 0;
  int placed = 0;
  for (const QUrl& key : cacheImageKeys_) {
    const QImage arrived = cacheImages_.value(key);
    // A null picture stands for a failed download as well as for one still running, and neither
    // takes room yet.
    if (arrived.isNull()) continue;
    height += scaledHeight(arrived) + (placed > 0 ? kPictureSpacing : 0);
    ++placed;
  }
  setColumnHeight(height);
  heightCalculateComplete_.set(true);
  // Lowered last: reaching 0 places the views, which needs this picture stored and the column at
  // its new height.
  dowloadingImageCount_.set(dowloadingImageCount_.get() - 1);
}

// Stacks the views from the top with the heights used for the sum: after a picture 200 high the
// next begins at 205. Heights come from columnWidth and widths from the laid-out column, so the
// shapes rely on a row as wide as the screen.
void PostsDetailTableViewCell::imageViewUpdatelayout() {
  // The single-picture path adds no key, so such a post ends here and resizeEvent places its view.
  if (cacheImageViews_.isEmpty() || cacheImageKeys_.isEmpty() || cacheImages_.isEmpty()) return;
  // Applies pending layout changes, so the width read next is current.
  contentView()->layout()->activate();
  const int width = scrollContentView_->width();
  qreal top = 0;
  for (int i = 0; i < cacheImageViews_.size() && i < cacheImageKeys_.size(); ++i) {
    ImageView* view = cacheImageViews_.at(i);
    const QImage picture = cacheImages_.value(cacheImageKeys_.at(i));
    if (picture.isNull()) {
      view->hide();
      continue;
    }
    const qreal height = scaledHeight(picture);
    view->setGeometry(0, qRound(top), width, qRound(height));
    view->show();
    top += height + kPictureSpacing;
  }
}

void PostsDetailTableViewCell::resizeEvent(QResizeEvent* event) {
  // The cell's own calls pass null, and the base class is given real events only.
  if (event) TableViewCell::resizeEvent(event);
  // The column's width is known only now: place what is there again.
  if (contentView()->layout()) contentView()->layout()->activate();
  if (singleImageView_) singleImageView_->setGeometry(scrollContentView_->rect());
  // While downloads run nothing is placed here; the observer of the count does it when they end.
  if (dowloadingImageCount_.get() == 0) imageViewUpdatelayout();
}

void PostsDetailTableViewCell::singleTapAction(int index) {
  if (index < 0 || index >= cacheImageViews_.size() || !tapImageActionBlock_) return;
  ImageView* view = cacheImageViews_.at(index);
  const QRect frame(view->mapTo(view->window(), QPoint(0, 0)), view->size());
  const QList<std::shared_ptr<Album>> albums = viewModel_ ? viewModel_->imageAlbumList() : QList<std::shared_ptr<Album>>();
  // A repeated address has one view, so views and entries do not count alike: the tap names the
  // first entry with this view's address, which the browser opened over the entries shows.
  const QString urlText = distinctimageViewDic_.key(view);
  int entry = -1;
  for (int i = 0; i < albums.size() && entry < 0; ++i)
    if (albums.at(i) && albums.at(i)->mediumImageUrl() == urlText) entry = i;
  // Views from an earlier binding remain, so the address may be absent from the current model;
  // such a tap is dropped.
  if (entry < 0) return;
  tapImageActionBlock_(entry, albums, QRectF(frame));
}

// The fixed height of the column is also its minimum height, so subtracting it leaves the texts,
// the spacing and the bottom room.
int PostsDetailTableViewCell::contentFittingHeightForWidth(int width) const {
  return contentView()->layout()->heightForWidth(width) - scrollContentView_->minimumHeight();
}

// With 180 for the rest and a column of 304.4, the row is 180 + 305 + 1 = 486 high.
int PostsDetailTableViewCell::heightForWidth(int width) const {
  return contentFittingHeightForWidth(width) + int(std::ceil(albumViewHeight_)) + 1;
}
