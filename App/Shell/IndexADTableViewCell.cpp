/*
 * Shows banner pictures in a carousel with a sign-in button above it. The constructor builds the
 * views and wires taps to blocks that are looked up at tap time, so the owner may set or replace
 * them later. bindViewModel() turns the banners into a list of addresses and hands the carousel
 * closures over it, while layoutBanner() keeps the carousel and button fitted to the cell. The
 * button's picture and visibility follow setSigninEnum() alone and do not depend on the binding.
 */
#include "App/Shell/IndexADTableViewCell.h"

#include "CoreLib/Models/Banner.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/View.h"

#include <QPointer>

namespace {

// The sign-in button sits in the banner's top-right corner.
constexpr int kSignButtonWidth = 64;
constexpr int kSignButtonHeight = 26;
constexpr int kSignButtonInset = 12;

}  // namespace

IndexADTableViewCell::IndexADTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  setShowsSeparator(false);
  adView_ = new QWidget(contentView());
  const int width = DeviceProfile::current().screenWidth();
  cycleScrollView_ = new NMCycleScrollView(QRect(0, 0, width, kHeight), kCarouselPeriodSeconds, adView_);
  View::setBackgroundColor(cycleScrollView_, QColor(0x80, 0x80, 0x80));
  cycleScrollView_->setDisplayPageControl([] { return true; });
  // The blocks outlive this scope, so they hold a guarded pointer and do nothing once the cell is
  // deleted.
  QPointer<IndexADTableViewCell> weakSelf(this);
  cycleScrollView_->setTapActionBlock([weakSelf](int index) {
    if (weakSelf && weakSelf->tapActionBlock_) weakSelf->tapActionBlock_(index);
  });

  signButton_ = new Button(contentView());
  signButton_->hide();
  signButton_->addTarget(ControlEventTouchUpInside, [weakSelf](Control*) {
    if (weakSelf && weakSelf->signActionBlock_) weakSelf->signActionBlock_();
  }, this);
  layoutBanner();
}

QSize IndexADTableViewCell::sizeHint() const { return QSize(DeviceProfile::current().screenWidth(), kHeight); }

void IndexADTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  layoutBanner();
}

void IndexADTableViewCell::layoutBanner() {
  // Before its first layout the content view may have no size; the size hint, screen width by 168,
  // stands in so the carousel does not start empty.
  const QSize size = contentView()->size().isEmpty() ? sizeHint() : contentView()->size();
  adView_->setGeometry(QRect(QPoint(0, 0), size));
  cycleScrollView_->setGeometry(QRect(QPoint(0, 0), size));
  // Measured from the right edge: at a width of 375 the button starts at 375 - 12 - 64 = 299 and
  // ends 12 short of the edge.
  signButton_->setGeometry(size.width() - kSignButtonInset - kSignButtonWidth, kSignButtonInset, kSignButtonWidth,
                           kSignButtonHeight);
  signButton_->raise();
}

void IndexADTableViewCell::bindViewModel(const QList<std::shared_ptr<Banner>>& banners) {
  imageUrls_.clear();
  // A null banner keeps its place with an empty address, so page indexes still match the caller's
  // list: for {A, null, B}, B stays at index 2.
  for (const std::shared_ptr<Banner>& banner : banners) imageUrls_.append(banner ? QUrl(banner->coverImageUrl()) : QUrl());
  // The carousel owns the views it asks for and deletes them when it refills a slot, and with one
  // or two banners several slots show the same banner: every call makes a view of its own. The
  // loader keeps the pictures, so a second view of a banner shows it at once.
  const QList<QUrl> urls = imageUrls_;
  QPointer<NMCycleScrollView> carousel(cycleScrollView_);
  // The addresses are captured by value, so this block keeps serving the list it was made for,
  // whatever happens to imageUrls_. An index outside the list gets no view.
  cycleScrollView_->setFetchContentViewAtIndex([urls, carousel](int pageIndex) -> QWidget* {
    if (pageIndex < 0 || pageIndex >= urls.size()) return nullptr;
    auto* imageView = new ImageView;
    // The carousel's size is read when a page is asked for, so pages made after a resize get the
    // new size.
    imageView->resize(carousel ? carousel->size() : QSize(DeviceProfile::current().screenWidth(), kHeight));
    imageView->setContentMode(ViewContentModeScaleAspectFill);
    // A picture that does not load leaves the page empty over the carousel's grey.
    if (!urls.at(pageIndex).isEmpty()) imageView->setImageWithURL(urls.at(pageIndex));
    return imageView;
  });
  const int count = int(urls.size());
  cycleScrollView_->setTotalPagesCount([count] { return count; });
  cycleScrollView_->setHorizontalAlignmentBlock([] { return NMCycleScrollView::kPageControlAlignmentRight; });
  cycleScrollView_->raise();
  signButton_->raise();
}

void IndexADTableViewCell::resetView() {
  QPointer<IndexADTableViewCell> self(this);
  // Calls are not merged: two calls in quick succession schedule two rewinds.
  Scheduler::current().schedule(kResetDelayMs, [self] {
    if (self) self->cycleScrollView_->resetView();
  });
}

void IndexADTableViewCell::setSigninEnum(SigninEnum signinEnum) {
  // Stored before the switch, so signinEnum() returns even a value that the default branch then
  // ignores.
  signinEnum_ = signinEnum;
  QString imageName;
  switch (signinEnum) {
    case SigninEnumHidden:
      signButton_->hide();
      break;
    case SigninEnumNotSigned:
      imageName = QStringLiteral("no_sign_n.png");
      break;
    case SigninEnumSigned:
      imageName = QStringLiteral("already_signed_in_h.png");
      break;
    default:
      // Returning here skips the setImage calls below, which would otherwise blank the button with
      // a null picture.
      return;
  }
  // The hidden state has no name and so clears both pictures; a later signed or not-signed state
  // sets them again before the button is shown.
  const QPixmap image = imageName.isEmpty() ? QPixmap() : Image::imageNamed(imageName);
  signButton_->setImage(image, ControlStateNormal);
  signButton_->setImage(image, ControlStateHighlighted);
  if (signinEnum != SigninEnumHidden) signButton_->show();
}
