/*
 * Shows a list of photos as full-screen pages in a horizontally paging scroll view and creates
 * page views just for the stretch of content in sight. The scroll offset decides which pages exist
 * and what currentPageIndex_ is; the counter, the toolbar, the footer actions and the delegate
 * calls then work from that index. A photo announces the end of its load through the notification
 * centre, and the browser finds the matching page by the photo's address. Appearing rebuilds the
 * pages through reloadData(), and performingLayout_ keeps offsets set by the code itself from
 * being taken for scrolling. Opening and closing move a picture between the sender view and the
 * screen in overlays of the window, outside the browser's own view.
 */
#include "App/Media/NMPhotoBrowser.h"

#include "App/Media/NMCaptionView.h"
#include "App/Media/NMPhoto.h"
#include "App/Media/NMTapDetectingImageView.h"
#include "App/Media/NMZoomingScrollView.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DelayedPerform.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// A page stores kPageTagBase plus its index under this property: configurePage() writes it and
// indexOfPage() reads it back, so both must use the same key and base.
constexpr const char* kTagProperty = "tag";
// How long the spring of usePopAnimation takes to settle.
constexpr double kSpringDuration = 0.6;
// The page range counts a page as shown once this much of it is inside the bounds.
constexpr float kTilingAllowance = 20;

// The texts of the controls. The browser ships no translations of them, so each shows its key.
const QString kDoneText = QStringLiteral("Done");
// Goes between the two numbers of the toolbar's counter, as in "3 of 12".
const QString kOfText = QStringLiteral("of");
const QString kCancelText = QStringLiteral("Cancel");

const QString kDefaultLeftArrow = QStringLiteral("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowLeft.png");
const QString kDefaultRightArrow = QStringLiteral("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowRight.png");
const QString kDefaultLeftArrowSelected =
    QStringLiteral("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowLeftSelected.png");
const QString kDefaultRightArrowSelected =
    QStringLiteral("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowRightSelected.png");
const QString kActionImage = QStringLiteral("NMPhotoBrowser.bundle/images/NMPhotoBrowser_action.png");

// Grey level `white` with `alpha`, as the buttons' frames and titles use.
QColor grey(qreal white, qreal alpha) { return QColor::fromRgbF(white, white, white, alpha); }

// The framed look shared by the Done button and the footer's buttons.
void styleFramedButton(Button* button, qreal borderWidth) {
  button->setTitleColor(Qt::white);
  button->setTitleColor(grey(0.9, 0.9), ControlStateHighlighted);
  View::setBackgroundColor(button, grey(0.1, 0.5));
  View::layer(button)->setCornerRadius(3);
  View::setBorderColor(button, grey(0.9, 0.9));
  View::layer(button)->setBorderWidth(borderWidth);
}

// The selected picture serves the disabled state, which updateToolbar() sets on the first or last
// page. Without a picture the button still gets 22 by 22 points, so it can be hit. A picture of 44
// by 44 pixels at ratio 2 also gives 22 by 22.
Button* makeArrowButton(const QPixmap& image, const QPixmap& selectedImage) {
  auto* button = new Button;
  button->setBackgroundImage(image);
  button->setBackgroundImage(selectedImage, ControlStateDisabled);
  const QSizeF size = image.isNull() ? QSizeF(22, 22) : image.deviceIndependentSize();
  button->resize(size.toSize());
  return button;
}

// A damped spring from 0 to 1 that overshoots a little, as a spring of bounciness 6 does.
qreal springProgress(qreal t) { return 1 - std::exp(-6 * t) * std::cos(10 * t); }

QRect lerp(const QRect& from, const QRectF& to, qreal t) {
  return QRectF(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
                from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t)
      .toRect();
}

// Goes through QRectF to keep half points: a view of 375 by 667 at the origin has its centre at
// (187.5, 333.5), while QRect::center() would answer (187, 333).
QPointF centreOf(const QWidget* view) { return QRectF(view->geometry()).center(); }

void moveCentre(QWidget* view, const QPointF& centre) {
  view->move(QPointF(centre.x() - view->width() / 2.0, centre.y() - view->height() / 2.0).toPoint());
}

}  // namespace

NMPhotoBrowser::NMPhotoBrowser(QObject* parent) : ViewController(parent) { commonInit(); }

NMPhotoBrowser::NMPhotoBrowser(const QList<std::shared_ptr<INMPhoto>>& photos, QWidget* senderView, QObject* parent)
    : ViewController(parent) {
  commonInit();
  photos_ = photos;
  senderViewForAnimation_ = senderView;
}

// A list of NMPhoto pointers does not convert to a list of INMPhoto pointers, so the elements are
// copied one by one. The photos themselves stay shared with the caller.
NMPhotoBrowser::NMPhotoBrowser(const QList<std::shared_ptr<NMPhoto>>& photos, QWidget* senderView, QObject* parent)
    : ViewController(parent) {
  commonInit();
  for (const auto& photo : photos) photos_.append(photo);
  senderViewForAnimation_ = senderView;
}

// Elements that are neither a URL nor a text are dropped by photosWithURLs(), so page numbers can
// fall behind list positions: from a URL, a number and a URL come two pages, and the third element
// is page 1.
NMPhotoBrowser* NMPhotoBrowser::browserWithPhotoURLs(const QVariantList& urls, QWidget* senderView) {
  return new NMPhotoBrowser(NMPhoto::photosWithURLs(urls), senderView);
}

// The picture in `zoomView` does double duty: it is the placeholder of each album's photo and the
// picture that grows during the opening, which saves the snapshot performPresentAnimation() would
// otherwise draw.
NMPhotoBrowser* NMPhotoBrowser::browserOverAlbums(const QList<std::shared_ptr<Album>>& albums, ImageView* zoomView,
                                                 PhotoBrowerTypeEnum type, std::size_t initialPage) {
  const QImage placeholder = zoomView ? zoomView->image() : QImage();
  QList<std::shared_ptr<NMPhoto>> photos;
  for (const auto& album : albums) {
    auto photo = NMPhoto::photoWithURL(QUrl(album->mediumImageUrl()));
    photo->setPlaceholderImage(placeholder);
    photo->setImageSize(album->size());
    photos.append(photo);
  }
  auto* browser = new NMPhotoBrowser(photos, zoomView);
  browser->setDisplayActionButton(false);
  browser->setDisplayArrowButton(false);
  browser->setDisplayCounterLabel(false);
  browser->setDisplayDoneButton(false);
  browser->setUsePopAnimation(false);
  browser->setForceHideStatusBar(true);
  browser->setDisableVerticalSwipe(true);
  browser->setPhotoBrowerType(type);
  browser->setScaleImage(placeholder);
  // Has to follow the constructor that takes the photos, because the index is clamped to their
  // count: with 5 albums, an initialPage of 9 becomes 4.
  browser->setInitialPageIndex(initialPage);
  return browser;
}

void NMPhotoBrowser::commonInit() {
  // The opener stays in place under the browser, which fades in and out over it.
  setModalPresentationStyle(ModalPresentationOverFullScreen);
  setModalTransitionStyle(ModalTransitionStyleCrossDissolve);
  // The key window is preferred, then the first one there is. With neither the member stays null,
  // and applicationWindow() asks for the window of the browser itself.
  applicationWindow_ = Window::keyWindow();
  if (!applicationWindow_ && !Window::windows().isEmpty()) applicationWindow_ = Window::windows().first();
  // A null object subscribes to the end of any photo's load, including photos of another browser,
  // so the handler has to sort out which ones concern its pages. The callback holds a bare `this`,
  // which is why the destructor must remove the observer.
  NotificationCenter::defaultCenter().addObserver(
      this, NMPhoto::NMPhoto_LOADING_DID_END_NOTIFICATION, nullptr, [this](const Notification& notification) {
        handleNMPhotoLoadingDidEndNotification(notification);
      });
}

NMPhotoBrowser::~NMPhotoBrowser() {
  // Cut first, so that no scroll callback reaches the browser while its members are being taken
  // apart.
  if (pagingScrollView_) pagingScrollView_->setDelegate(nullptr);
  NotificationCenter::defaultCenter().removeObserver(this);
  DelayedPerform::cancelPreviousPerformRequestsWithTarget(delayedCallTarget());
  releaseAllUnderlyingPhotos();
  // Recycled pages were taken out of the paging view, so no parent frees them. The pointers are
  // guarded: one whose page is already gone is null, and deleting null does nothing.
  for (const auto& page : std::as_const(recycledPages_)) delete page.data();
  // The overlays were handed to the window and not to the browser's view, so they would stay on
  // screen after a browser that goes in the middle of a transition.
  delete backdropView_.data();
  delete zoomImageView_.data();
  // placeControls() takes the toolbar or the Done button out of the view when it is not to be
  // shown. Without a parent nothing else would free it; with one, the parent does.
  if (toolbar_ && !toolbar_->parent()) delete toolbar_.data();
  if (doneButton_ && !doneButton_->parent()) delete doneButton_.data();
}

// ---- view ----

void NMPhotoBrowser::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  View::setBackgroundColor(root, backdropColor());

  pagingScrollView_ = new ScrollView(root);
  // Reaches past both side edges by the padding, so at rest the gaps between the pages lie off
  // screen. frameForPageAtIndex() takes the same padding off again.
  pagingScrollView_->setGeometry(root->rect().adjusted(-kPagePadding, 0, kPagePadding, 0));
  pagingScrollView_->setPagingEnabled(true);
  pagingScrollView_->setShowsHorizontalScrollIndicator(false);
  pagingScrollView_->setShowsVerticalScrollIndicator(false);
  pagingScrollView_->setDelegate(this);
  pagingScrollView_->setContentSize(QSizeF(pagingSize().width() * qreal(numberOfPhotos()), pagingSize().height()));
  pagingScrollView_->show();

  // Needs the paging view, whose alpha it sets to 0. The root view is made transparent too, so the
  // controls built next stay unseen until the opening has finished.
  performPresentAnimation();

  buildControls();

  // Made here but attached in performLayout(), and only if the vertical swipe is not disabled.
  panGesture_ = new PanGestureRecognizer(this);
  panGesture_->addTarget([this](GestureRecognizer* recognizer) {
    panGestureRecognized(static_cast<PanGestureRecognizer*>(recognizer));
  });
}

void NMPhotoBrowser::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Each appearance starts from fresh pages. The controls exist by then, since viewDidLoad()
  // builds them, and performLayout() uses them without a check.
  reloadData();
  hideControlsAfterDelay();
  if (Window* window = applicationWindow()) {
    window->setStatusBarHidden(forceHideStatusBar_,
                               forceHideStatusBar_ ? StatusBarAnimationSlide : StatusBarAnimationNone);
    // Key presses are delivered to the window, so eventFilter() listens there for the arrow keys.
    // viewWillDisappear() takes the filter off again.
    window->installEventFilter(this);
  }
  setNeedsStatusBarAppearanceUpdate();
}

void NMPhotoBrowser::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // From here on scrollViewDidScroll() follows the offset; until then offset changes neither tile
  // pages nor change the current index.
  viewIsActive_ = true;
  hasDeleteAction_ = false;
}

void NMPhotoBrowser::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (Window* window = applicationWindow()) {
    window->removeEventFilter(this);
    window->setStatusBarHidden(false, StatusBarAnimationSlide);
  }
}

void NMPhotoBrowser::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Resizing the paging view and setting its offset can count as scrolling. With the flag up
  // scrollViewDidScroll() ignores that, so a half-finished layout cannot move the browser to
  // another page.
  performingLayout_ = true;
  QWidget* root = view();
  frameToolbarAndDoneButton();

  // Held for the whole pass and written back at its end, so the same photo stays in front at the
  // new size, whatever the steps between do to the index.
  const std::size_t indexPriorToLayout = currentPageIndex_;
  pagingScrollView_->setGeometry(root->rect().adjusted(-kPagePadding, 0, kPagePadding, 0));
  pagingScrollView_->setContentSize(QSizeF(pagingSize().width() * qreal(numberOfPhotos()), pagingSize().height()));
  for (NMZoomingScrollView* page : std::as_const(visiblePages_)) {
    const std::size_t index = indexOfPage(page);
    page->setGeometry(frameForPageAtIndex(index));
    if (auto* caption = qobject_cast<NMCaptionView*>(page->captionView()))
      caption->setGeometry(frameForCaptionView(caption, index));
    // The scale limits follow from the page's bounds, so they are worked out after the new frame
    // is set.
    page->setMaxMinZoomScalesForCurrentBounds();
  }
  pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(indexPriorToLayout));
  // Runs on each layout pass, so the delegate can hear of the same index several times in a row
  // and must not take a call as proof of a page change.
  didStartViewingPageAtIndex(indexPriorToLayout);
  currentPageIndex_ = indexPriorToLayout;
  performingLayout_ = false;
}

void NMPhotoBrowser::didReceiveMemoryWarning() {
  ViewController::didReceiveMemoryWarning();
  // NMPhoto drops pictures it can load again from a file or an address; one made from a picture in
  // memory keeps it, as nothing could bring it back.
  releaseAllUnderlyingPhotos();
  for (const auto& page : std::as_const(recycledPages_))
    if (page) page->deleteLater();
  recycledPages_.clear();
}

// ---- geometry ----

QSize NMPhotoBrowser::pagingSize() const {
  // Before the view loads this is QSize(), whose width is -1, so code that divides by the width
  // checks first that it is positive.
  return pagingScrollView_ ? pagingScrollView_->size() : QSize();
}

// Gives frames in the scroll content's coordinates. With a padding of 10 on a screen 375 wide the
// paging view is 395 wide, so page 0 lies at x 10, page 1 at 405 and page 2 at 800, each 375 wide,
// with 20 points between neighbours.
QRect NMPhotoBrowser::frameForPageAtIndex(std::size_t index) const {
  const QSize paging = pagingSize();
  return QRect(int(index) * paging.width() + kPagePadding, 0, paging.width() - 2 * kPagePadding, paging.height());
}

// With the paging view 395 wide, page 2 needs offset 790. Its frame starts at 800, which is 10
// points into the paging view and so exactly at the screen's left edge.
QPointF NMPhotoBrowser::contentOffsetForPageAtIndex(std::size_t index) const {
  return QPointF(qreal(index) * pagingSize().width(), 0);
}

// Sets the caption's bottom edge on the toolbar's top edge, or on the page's bottom without a
// toolbar: a page 667 high, a caption of 40 and a toolbar of 44 give y = 583.
QRect NMPhotoBrowser::frameForCaptionView(NMCaptionView* captionView, std::size_t index) const {
  const QRect page = frameForPageAtIndex(index);
  const int height = captionView->sizeThatFits(QSize(page.width(), 0)).height();
  // Asks whether the toolbar is placed and not hidden, not how opaque it is. A toolbar faded to
  // alpha 0 still takes its room, so captions do not jump when the controls fade.
  const bool toolbarShown = toolbar_ && toolbar_->parentWidget() && !toolbar_->isHidden();
  const int toolbarHeight = toolbarShown ? toolbar_->height() : 0;
  return QRect(page.x(), page.height() - height - toolbarHeight, page.width(), height);
}

// ---- pages ----

std::size_t NMPhotoBrowser::indexOfPage(const NMZoomingScrollView* page) {
  // Holds only for a page that went through configurePage(), which sets the property.
  return std::size_t(page->property(kTagProperty).toInt() - kPageTagBase);
}

// Answers null past the end and for an empty list. Callers count on that, since currentPageIndex_
// stays 0 when there are no photos.
std::shared_ptr<INMPhoto> NMPhotoBrowser::photoAtIndex(std::size_t index) const {
  return index < numberOfPhotos() ? photos_.at(qsizetype(index)) : nullptr;
}

NMZoomingScrollView* NMPhotoBrowser::pageDisplayedAtIndex(std::size_t index) const {
  for (NMZoomingScrollView* page : visiblePages_)
    if (indexOfPage(page) == index) return page;
  return nullptr;
}

// Compares addresses, not contents. If one photo object stands in the list twice and both its
// pages are visible, the first of them in visiblePages_ is found.
NMZoomingScrollView* NMPhotoBrowser::pageDisplayingPhoto(const INMPhoto* photo) const {
  if (!photo) return nullptr;
  for (NMZoomingScrollView* page : visiblePages_)
    if (page->photo().get() == photo) return page;
  return nullptr;
}

// Before the view has loaded this just lets the pictures go, because performLayout() returns at
// once; the pages then come with viewWillAppear().
void NMPhotoBrowser::reloadData() {
  releaseAllUnderlyingPhotos();
  performLayout();
  if (isViewLoaded()) layoutIfNeeded();
}

void NMPhotoBrowser::releaseAllUnderlyingPhotos() {
  for (const auto& photo : std::as_const(photos_))
    if (photo) photo->unloadUnderlyingImage();
}

void NMPhotoBrowser::discardPage(NMZoomingScrollView* page) {
  // The caption is a sibling of the page in the paging view's content, so deleting the page would
  // leave it behind. It is noted before prepareForReuse(), and the guarded pointer turns null
  // should it be deleted there.
  QPointer<QWidget> caption = page->captionView();
  page->prepareForReuse();
  if (caption) caption->deleteLater();
  View::removeFromSuperview(page);
  // Deferred to the event loop, so a page whose own event handling led here remains a valid object
  // until that handling has returned.
  page->deleteLater();
}

void NMPhotoBrowser::discardAllPages() {
  // Pages of the last pass go for good, so a new pass never stacks its pages over old ones.
  for (NMZoomingScrollView* page : std::as_const(visiblePages_)) discardPage(page);
  for (const auto& page : std::as_const(recycledPages_))
    if (page) page->deleteLater();
  visiblePages_.clear();
  recycledPages_.clear();
}

void NMPhotoBrowser::performLayout() {
  if (!isViewLoaded() || !pagingScrollView_) return;
  performingLayout_ = true;
  discardAllPages();

  QWidget* root = view();
  // Comes before tilePages(), because a caption's frame depends on whether the toolbar is in the
  // view and how high it is.
  placeControls();
  fillToolbar();
  updateToolbar();

  pagingScrollView_->setGeometry(root->rect().adjusted(-kPagePadding, 0, kPagePadding, 0));
  pagingScrollView_->setContentSize(QSizeF(pagingSize().width() * qreal(numberOfPhotos()), pagingSize().height()));
  // tilePages() derives the pages to build from the offset, so the offset must already stand at
  // the current page.
  pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(currentPageIndex_));
  tilePages();
  performingLayout_ = false;

  // A reload comes through here again; the test on the view attaches the recogniser just once.
  if (!disableVerticalSwipe_ && panGesture_->view() != root) panGesture_->attachTo(root);
}

// Brings visiblePages_ in line with the scroll offset: works out the first and last index in
// sight, takes out the pages beyond them and builds the missing ones. Calling it again at the same
// offset builds nothing new.
void NMPhotoBrowser::tilePages() {
  if (!pagingScrollView_) return;
  const int count = int(numberOfPhotos());
  const QRectF bounds(pagingScrollView_->contentOffset(), QSizeF(pagingScrollView_->size()));
  const float width = float(pagingSize().width());
  // First 0 and last -1 form an empty range. Without photos, or without a width, the visible pages
  // therefore leave and none is built.
  int first = 0;
  int last = -1;
  if (count > 0 && width > 0) {
    // With the paging view 395 wide, offset 0 gives floor(20 / 395) = 0 and floor(374 / 395) = 0,
    // so page 0 alone. Page 1 joins at offset 21, where the second value becomes 395 / 395, and
    // page 0 leaves at 375.
    first = int(std::floor((float(bounds.left()) + kTilingAllowance) / width));
    last = int(std::floor((float(bounds.right()) - kTilingAllowance - 1) / width));
    // Pulling past either end gives an index outside the list: offset -50 makes floor(-30 / 395) =
    // -1, which is brought back to 0.
    first = qBound(0, first, count - 1);
    last = qBound(0, last, count - 1);
  }
  updatePageLabel();

  // Pages out of range leave the paging view; a few stay in the recycled set.
  QList<NMZoomingScrollView*> leaving;
  for (NMZoomingScrollView* page : std::as_const(visiblePages_)) {
    const int index = int(indexOfPage(page));
    if (index >= first && index <= last) continue;
    leaving.append(page);
    QPointer<QWidget> caption = page->captionView();
    page->prepareForReuse();
    if (caption) caption->deleteLater();
    View::removeFromSuperview(page);
    recycledPages_.append(page);
  }
  // Done after the loop, because removing from the list while it is being walked would upset the
  // iteration.
  for (NMZoomingScrollView* page : std::as_const(leaving)) visiblePages_.removeAll(page);
  // Entries whose page has been deleted elsewhere go first, so they do not count towards the limit
  // below. Then the oldest pages are dropped.
  recycledPages_.removeIf([](const QPointer<NMZoomingScrollView>& page) { return page.isNull(); });
  while (recycledPages_.size() > kMaximumRecycledPages) {
    QPointer<NMZoomingScrollView> dropped = recycledPages_.takeFirst();
    if (dropped) dropped->deleteLater();
  }

  // Recycled pages are never reused: every page shown is a new one.
  for (int index = first; index <= last; ++index) {
    if (isDisplayingPageForIndex(std::size_t(index))) continue;
    auto* page = new NMZoomingScrollView(this, pagingScrollView_->contentView());
    View::setBackgroundColor(page, Qt::transparent);
    // Tracked before it gets its photo: a photo that cannot load announces the end of its load at
    // once, while the page asks for it, and the page must be found then to drop its ring.
    visiblePages_.append(page);
    configurePage(page, std::size_t(index));
    page->show();
    // frameForCaptionView() answers in content coordinates, so the caption is placed next to its
    // page in the content view, not inside it. It is shown after the page and so lies over it.
    if (NMCaptionView* caption = captionViewForPhotoAtIndex(std::size_t(index))) {
      caption->setParent(pagingScrollView_->contentView());
      caption->setGeometry(frameForCaptionView(caption, std::size_t(index)));
      caption->show();
      page->setCaptionView(caption);
    }
    updateSizeLabelForPhotoAtIndex(std::size_t(index));
  }
}

// Frame, tag and photo are set in this order on purpose. setPhoto() may lead to a load that ends
// at once, and the handler of that notification already reads the page's index from the tag.
void NMPhotoBrowser::configurePage(NMZoomingScrollView* page, std::size_t index) {
  page->setGeometry(frameForPageAtIndex(index));
  page->setProperty(kTagProperty, kPageTagBase + int(index));
  const std::shared_ptr<INMPhoto> photo = photoAtIndex(index);
  page->setPhoto(photo);
  if (auto loadable = std::dynamic_pointer_cast<NMPhoto>(photo)) {
    QPointer<NMZoomingScrollView> weakPage(page);
    std::weak_ptr<INMPhoto> weakPhoto = photo;
    // Weak pointers on both sides: the photo owns this block, so a strong pointer to the photo
    // would keep it alive for good, and the page may be gone while the download still runs. A
    // photo holds one block, so the page configured last gets the progress.
    loadable->setProgressUpdateBlock([weakPage, weakPhoto](double progress) {
      const std::shared_ptr<INMPhoto> shown = weakPhoto.lock();
      if (weakPage && shown) weakPage->setProgress(progress, shown);
    });
  }
}

// The delegate's view comes first, and the browser makes its own only when the delegate gives
// none. A null caption then means no view at all; an empty one still gets an NMCaptionView, whose
// sizeThatFits() answers height 0.
NMCaptionView* NMPhotoBrowser::captionViewForPhotoAtIndex(std::size_t index) {
  NMCaptionView* caption = nullptr;
  if (auto* delegate = delegate_.get()) caption = delegate->photoBrowserCaptionViewForPhotoAtIndex(this, index);
  if (!caption) {
    const std::shared_ptr<INMPhoto> photo = photoAtIndex(index);
    if (photo && !photo->caption().isNull()) caption = new NMCaptionView(photo);
  }
  // Pages are built while the controls are hidden too, for instance during a swipe, and a new
  // caption must not appear on its own then.
  if (caption) View::setAlpha(caption, areControlsHidden() ? 0 : 1);
  return caption;
}

// Answers what can be painted right now: the picture if it is there, otherwise the placeholder,
// which may be null, after starting the load. The finished picture reaches the page later through
// the notification.
QImage NMPhotoBrowser::imageForPhoto(const std::shared_ptr<INMPhoto>& photo) {
  if (!photo) return {};
  if (!photo->underlyingImage().isNull()) return photo->underlyingImage();
  photo->loadUnderlyingImageAndNotify();
  // A load may end before it returns.
  if (!photo->underlyingImage().isNull()) return photo->underlyingImage();
  return photo->placeholderImage();
}

void NMPhotoBrowser::didStartViewingPageAtIndex(std::size_t index) {
  const std::shared_ptr<INMPhoto> photo = photoAtIndex(index);
  if (!photo) return;  // no photos: nothing is viewed
  // Neighbours are fetched only once the viewed picture is there, so they do not compete with it.
  // If it is still loading, the handler for the end of the load makes the same call.
  if (!photo->underlyingImage().isNull()) loadAdjacentPhotosIfNecessary(photo);
  if (auto* delegate = delegate_.get()) delegate->photoBrowserDidShowPhotoAtIndex(this, index);
}

// Loads one photo ahead and one behind. The test against the current index stops a chain: while
// page 3 is viewed, the end of photo 4's load comes here too, but index 4 is not 3, so photo 5 is
// not fetched.
void NMPhotoBrowser::loadAdjacentPhotosIfNecessary(const std::shared_ptr<INMPhoto>& photo) {
  NMZoomingScrollView* page = pageDisplayingPhoto(photo.get());
  if (!page) return;
  const std::size_t index = indexOfPage(page);
  if (index != currentPageIndex_) return;
  if (index > 0) {
    const std::shared_ptr<INMPhoto> previous = photoAtIndex(index - 1);
    if (previous && previous->underlyingImage().isNull()) previous->loadUnderlyingImageAndNotify();
  }
  // Written as index + 1 < count, because count - 1 on an unsigned count of zero would wrap to a
  // huge number.
  if (index + 1 < numberOfPhotos()) {
    const std::shared_ptr<INMPhoto> next = photoAtIndex(index + 1);
    if (next && next->underlyingImage().isNull()) next->loadUnderlyingImageAndNotify();
  }
}

void NMPhotoBrowser::handleNMPhotoLoadingDidEndNotification(const Notification& notification) {
  // The poster passes the address as an INMPhoto pointer, so it must be cast back to exactly that
  // type. NMPhoto has a second base class, and a pointer of another type need not hold the same
  // address.
  auto* photo = static_cast<INMPhoto*>(const_cast<void*>(notification.object));
  NMZoomingScrollView* page = pageDisplayingPhoto(photo);
  // A neighbour without a page, or a photo of another browser, ends here. Its picture stays in the
  // photo and is there when a page for it is built.
  if (!page) return;
  // The notification carries no result: a picture that is still null is what marks the load as
  // failed.
  if (!photo->underlyingImage().isNull()) {
    page->displayImage();
    loadAdjacentPhotosIfNecessary(page->photo());
  } else {
    page->displayImageFailure();
  }
}

// An index past the end becomes the last one, and an empty list gives 0. The index is also kept as
// the opening page, which the closing code compares with the current page before it zooms back
// into the sender view.
void NMPhotoBrowser::setInitialPageIndex(std::size_t index) {
  const std::size_t count = numberOfPhotos();
  if (count == 0) index = 0;
  else if (index >= count) index = count - 1;
  initalPageIndex_ = index;
  currentPageIndex_ = index;
  if (isViewLoaded()) {
    jumpToPageAtIndex(index);
    // Until the browser has appeared, scrollViewDidScroll() ignores the jump, so the pages for the
    // new offset are built by hand.
    if (!viewIsActive_) tilePages();
  }
}

// Only moves the offset; currentPageIndex_ follows in scrollViewDidScroll(). An index out of range
// changes nothing but still restarts the countdown that hides the controls.
void NMPhotoBrowser::jumpToPageAtIndex(std::size_t index) {
  if (index < numberOfPhotos() && pagingScrollView_) {
    pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(index), arrowButtonsChangePhotosAnimated_);
    // An animated jump crosses into the new page later, and scrollViewDidScroll() updates the
    // toolbar at that moment. A direct jump does it here.
    if (!arrowButtonsChangePhotosAnimated_) updateToolbar();
  }
  hideControlsAfterDelay();
}

void NMPhotoBrowser::gotoPreviousPage() {
  if (currentPageIndex_ > 0) jumpToPageAtIndex(currentPageIndex_ - 1);
  else hideControlsAfterDelay();
}

// On the last page this asks for an index equal to the count, which jumpToPageAtIndex() refuses.
void NMPhotoBrowser::gotoNextPage() { jumpToPageAtIndex(currentPageIndex_ + 1); }

// ---- scrolling ----

void NMPhotoBrowser::scrollViewDidScroll(ScrollView*) {
  if (!viewIsActive_ || performingLayout_) return;
  tilePages();
  const float width = float(pagingSize().width());
  const int count = int(numberOfPhotos());
  if (count == 0 || width <= 0) return;
  // The page under the middle of the paging view is the current one. At width 395, offset 197 puts
  // the middle at 394.5, still page 0, while offset 198 gives 395.5 and so page 1.
  const float middle = float(pagingScrollView_->contentOffset().x() + pagingScrollView_->width() / 2.0);
  const int index = qBound(0, int(std::floor(middle / width)), count - 1);
  const std::size_t previous = currentPageIndex_;
  currentPageIndex_ = std::size_t(index);
  // The offset changes many times during one swipe; the comparison makes the delegate hear of a
  // page once, when it becomes current.
  if (currentPageIndex_ != previous) {
    didStartViewingPageAtIndex(currentPageIndex_);
    if (arrowButtonsChangePhotosAnimated_) updateToolbar();
  }
}

void NMPhotoBrowser::scrollViewWillBeginDragging(ScrollView*) { setControlsHidden(true, true, false); }

void NMPhotoBrowser::scrollViewDidEndDecelerating(ScrollView*) {
  // Without animated arrows the counter and the arrows wait until a swipe has come to rest,
  // instead of changing halfway through it.
  if (!arrowButtonsChangePhotosAnimated_) updateToolbar();
}

bool NMPhotoBrowser::eventFilter(QObject* watched, QEvent* event) {
  // Arrow keys on the desktop page while the browser is the top screen (Esc is the window's: it
  // answers the browser's sheet first, then closes the browser through goBackAction).
  if (event->type() == QEvent::KeyPress && watched == applicationWindow() && viewIsActive_ &&
      applicationWindow()->topMostViewController() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_Left:
          gotoPreviousPage();
          // Answering true consumes the key, so the widgets below do not act on it a second time.
          return true;
        case Qt::Key_Right:
          gotoNextPage();
          return true;
        default:
          break;
      }
    }
  }
  return ViewController::eventFilter(watched, event);
}

// ---- controls ----

bool NMPhotoBrowser::areControlsHidden() const { return controlsHidden_; }

void NMPhotoBrowser::setControlsHidden(bool hidden, bool animated, bool permanent) {
  // A countdown started earlier would otherwise run out and hide controls that were only just
  // shown.
  cancelControlHiding();
  // Set before the fade starts, because captionViewForPhotoAtIndex() reads it for pages built
  // while the fade runs.
  controlsHidden_ = hidden;
  const qreal alpha = hidden ? 0 : 1;
  // The toolbar, the Done button and the captions fade together. The footer and the page counter
  // are not in the list and keep their alpha.
  QList<QWidget*> controls;
  if (toolbar_) controls.append(toolbar_);
  if (doneButton_) controls.append(doneButton_);
  for (NMZoomingScrollView* page : std::as_const(visiblePages_))
    if (QWidget* caption = page->captionView()) controls.append(caption);
  if (animated) {
    std::vector<Tween> tweens;
    for (QWidget* control : std::as_const(controls)) tweens.push_back(Tween::alpha(control, alpha));
    Animation::animate(kControlFadeDuration, std::move(tweens));
  } else {
    for (QWidget* control : std::as_const(controls)) View::setAlpha(control, alpha);
  }
  // With `permanent` no new countdown starts, so controls shown that way stay. After hiding, the
  // call returns at once, as there is nothing left to hide.
  if (!permanent) hideControlsAfterDelay();
  setNeedsStatusBarAppearanceUpdate();
}

void NMPhotoBrowser::hideControlsAfterDelay() {
  if (areControlsHidden()) return;
  cancelControlHiding();
  controlVisibilityTimer_.start(qint64(kControlHidingDelay * 1000), [this] { hideControls(); });
}

void NMPhotoBrowser::hideControls() {
  // Asked when the countdown ends, not when it starts, so prepareForClosePhotoBrowser() can still
  // stop the hiding by clearing the flag.
  if (autoHide_) setControlsHidden(true, true, false);
}

void NMPhotoBrowser::cancelControlHiding() { controlVisibilityTimer_.cancel(); }

void NMPhotoBrowser::longPressControls() {
  if (auto* delegate = delegate_.get()) delegate->photoBrowserLongPressAtIndex(this, currentPageIndex_);
}

void NMPhotoBrowser::setNeedsStatusBarAppearanceUpdate() {
  Window* window = applicationWindow();
  // viewWillDisappear() shows the status bar again for the screen below; a late call from a
  // browser that is leaving must not hide it once more.
  if (!window || appearanceState() == Disappeared || appearanceState() == Disappearing) return;
  window->setStatusBarHidden(forceHideStatusBar_, StatusBarAnimationFade);
  window->setStatusBarStyle(useWhiteBackgroundColor_ ? StatusBarStyleDefault : StatusBarStyleLightContent, true);
}

// ---- toolbar, Done button, footer and page counter ----

void NMPhotoBrowser::buildControls() {
  // Creates the controls once, when the view loads. Which of them are shown, and in what stacking
  // order, is settled in placeControls() on each layout, so nothing here depends on the display
  // settings.
  QWidget* root = view();
  // Only the toolbar's items show: no fill of its own.
  toolbar_ = new Toolbar(root);
  QPixmap clear(1, 1);
  clear.fill(Qt::transparent);
  toolbar_->setBackgroundImage(clear);

  doneButton_ = new Button(root);
  if (doneButtonImage_.isNull()) {
    doneButton_->setTitle(kDoneText);
    doneButton_->setTitleFont(Font::system(11, QFont::Bold));
    styleFramedButton(doneButton_, 1);
  } else {
    doneButton_->setBackgroundImage(doneButtonImage_);
  }
  doneButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { doneButtonPressed(); }, this);
  doneButton_->hide();

  const QSize screen = DeviceProfile::current().screenSize();
  footerView_ = new QWidget(root);
  footerView_->setGeometry(0, screen.height() - kFooterHeight, screen.width(), kFooterHeight);
  View::setBackgroundColor(footerView_, Qt::transparent);
  const int childY = kFooterHeight - kFooterButtonHeight - kFooterButtonBottomMargin;

  deleteButton_ = makeFooterButton(QStringLiteral("删除图片"), Font::system(13, QFont::Bold));
  // 31.5 is half the button's width of 63, which centres it: on a screen 375 wide it starts at
  // 187.5 - 31.5 = 156.
  deleteButton_->setGeometry(qRound(screen.width() / 2.0 - 31.5), childY, 63, kFooterButtonHeight);
  deleteButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { deleteButtonPressed(); }, this);

  downloadButton_ = makeFooterButton(QStringLiteral("下载原图"), Font::system(13));
  downloadButton_->setGeometry(15, childY, 63, kFooterButtonHeight);
  downloadButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { downloadButtonPressed(); }, this);

  sizeLabel_ = new Label(QStringLiteral("0.0MB"), footerView_);
  // 115 is the label's width of 100 plus a margin of 15, the same margin the download button has
  // on the left. At width 375 the label runs from 260 to 360.
  sizeLabel_->setGeometry(footerView_->width() - 115, childY, 100, kFooterButtonHeight);
  sizeLabel_->setFixedSize(sizeLabel_->size());
  sizeLabel_->setAlignment(Qt::AlignRight);
  sizeLabel_->setFont(Font::system(13));
  sizeLabel_->setTextColor(grey(1, 0.5));

  pageLabel_ = new Label(QStringLiteral("0/0"), root);
  pageLabel_->setGeometry(0, kPageLabelTop, screen.width(), kPageLabelHeight);
  // Fixed in size, so a new text never asks the browser's view for a layout pass (which puts the
  // paging view back on the current page, in the middle of a scroll).
  pageLabel_->setFixedSize(pageLabel_->size());
  pageLabel_->setAlignment(Qt::AlignHCenter);
  pageLabel_->setFont(Font::system(18, QFont::Bold));
  pageLabel_->setTextColor(Qt::white);
  View::setUserInteractionEnabled(pageLabel_, false);

  // A picture set on the browser wins over the bundled one, separately for each of the four arrow
  // pictures.
  const QPixmap left = leftArrowImage_.isNull() ? Image::imageNamed(kDefaultLeftArrow) : leftArrowImage_;
  const QPixmap right = rightArrowImage_.isNull() ? Image::imageNamed(kDefaultRightArrow) : rightArrowImage_;
  const QPixmap leftSelected =
      leftArrowSelectedImage_.isNull() ? Image::imageNamed(kDefaultLeftArrowSelected) : leftArrowSelectedImage_;
  const QPixmap rightSelected =
      rightArrowSelectedImage_.isNull() ? Image::imageNamed(kDefaultRightArrowSelected) : rightArrowSelectedImage_;
  Button* previous = makeArrowButton(left, leftSelected);
  previous->addTarget(ControlEventTouchUpInside, [this](Control*) { gotoPreviousPage(); }, this);
  previousButton_ = new BarButtonItem(previous, this);
  Button* next = makeArrowButton(right, rightSelected);
  next->addTarget(ControlEventTouchUpInside, [this](Control*) { gotoNextPage(); }, this);
  nextButton_ = new BarButtonItem(next, this);

  counterLabel_ = new Label;
  counterLabel_->setFixedSize(95, 40);
  counterLabel_->setAlignment(Qt::AlignHCenter);
  View::setBackgroundColor(counterLabel_, Qt::transparent);
  counterLabel_->setFont(Font::named(QStringLiteral("Helvetica"), 17));
  counterLabel_->setTextColor(useWhiteBackgroundColor_ ? QColor(Qt::black) : QColor(Qt::white));
  counterButton_ = new BarButtonItem(counterLabel_, this);

  actionButton_ = new BarButtonItem(Image::imageNamed(kActionImage), BarButtonItemStylePlain,
                                    [this] { actionButtonPressed(); }, this);

  actionItemSpace_ = new BarButtonItem(BarButtonSystemItemFixedSpace, this);
  actionItemSpace_->setWidth(kActionItemLeadingSpace);
  // Four separate items, because fillToolbar() may place up to four spaces at once.
  for (auto*& space : flexibleSpaces_) space = new BarButtonItem(BarButtonSystemItemFlexibleSpace, this);
}

Button* NMPhotoBrowser::makeFooterButton(const QString& title, const QFont& font) {
  auto* button = new Button(footerView_);
  button->setTitle(title);
  button->setTitleFont(font);
  styleFramedButton(button, 0.5);
  return button;
}

void NMPhotoBrowser::frameToolbarAndDoneButton() {
  QWidget* root = view();
  // The app runs in portrait only, so the bar keeps its portrait height.
  if (toolbar_) toolbar_->setGeometry(0, root->height() - kToolbarHeight, root->width(), kToolbarHeight);
  if (doneButton_) doneButton_->setGeometry(root->width() - kDoneButtonRightInset, kDoneButtonTop, 55, 26);
}

void NMPhotoBrowser::placeControls() {
  QWidget* root = view();
  if (displayToolbar_) {
    toolbar_->setParent(root);
    toolbar_->show();
  } else {
    // Taken out, the toolbar has no parent any more. The browser keeps the pointer so a later
    // layout can put it back, and the destructor frees it if none does.
    View::removeFromSuperview(toolbar_);
  }
  NavigationController* navigation = navigationController();
  const bool hasNavigationBar = navigation && !navigation->isNavigationBarHidden();
  // Under a visible navigation bar the Done button is left out, even when it is asked for.
  if (displayDoneButton_ && !hasNavigationBar) {
    doneButton_->setParent(root);
    // QWidget::setParent() hides a widget that it moves to a new parent, so show() has to follow.
    doneButton_->show();
  } else {
    View::removeFromSuperview(doneButton_);
  }
  frameToolbarAndDoneButton();
  footerView_->setParent(root);
  footerView_->show();
  pageLabel_->setParent(root);
  pageLabel_->show();
  // The controls lie over the pages, each over the ones placed before it: the footer's buttons
  // take their touches before the toolbar, which they overlap.
  toolbar_->raise();
  doneButton_->raise();
  footerView_->raise();
  pageLabel_->raise();
  // Must come last: the footer was shown a few steps above, and a kind of browser without a footer
  // hides it again here.
  showFooterPartsForType();
}

void NMPhotoBrowser::showFooterPartsForType() {
  struct Parts {
    bool footer, deleteButton, downloadButton, sizeLabel;
  };
  // The kind is used as the row number, so the rows must keep the order of the enum's values, and
  // a new kind needs its row in the matching place.
  static constexpr Parts kPartsByType[] = {
      {false, false, false, false},  // PhotoBrowerTypeEnumPlain
      {true, true, false, false},    // PhotoBrowerTypeEnumDeletable
      {true, false, true, true},     // PhotoBrowerTypeEnumDownloadable
      {true, false, false, false},   // PhotoBrowerTypeEnumFooterOnly
  };
  if (photoBrowerType_ >= std::size(kPartsByType)) return;  // an unknown kind leaves the parts as they are
  const Parts& parts = kPartsByType[photoBrowerType_];
  footerView_->setVisible(parts.footer);
  deleteButton_->setVisible(parts.deleteButton);
  downloadButton_->setVisible(parts.downloadButton);
  sizeLabel_->setVisible(parts.sizeLabel);
}

// With several photos and everything turned on, the row reads: fixed space, stretch, previous,
// stretch, counter, stretch, next, stretch, action. The fixed space at the front offsets the
// action button at the end, so the middle group is not pushed aside.
void NMPhotoBrowser::fillToolbar() {
  // A single photo has nowhere to go, so it gets no arrows, whatever the setting says.
  const bool arrows = numberOfPhotos() >= 2 && displayArrowButton_;
  QList<BarButtonItem*> items;
  if (displayActionButton_) items.append(actionItemSpace_);
  items.append(flexibleSpaces_[0]);
  if (arrows) items.append(previousButton_);
  if (displayCounterLabel_) {
    items.append(flexibleSpaces_[1]);
    items.append(counterButton_);
  }
  items.append(flexibleSpaces_[2]);
  if (arrows) items.append(nextButton_);
  items.append(flexibleSpaces_[3]);
  if (displayActionButton_) items.append(actionButton_);
  toolbar_->setItems(items);
}

void NMPhotoBrowser::updateToolbar() {
  if (!counterLabel_) return;  // the view has not loaded
  const std::size_t count = numberOfPhotos();
  // Indexes count from 0 and the text from 1: index 2 of 12 photos reads "3 of 12". With fewer
  // than two photos the text is empty.
  counterLabel_->setText(count < 2 ? QString()
                                   : QStringLiteral("%1 %2 %3").arg(currentPageIndex_ + 1).arg(kOfText).arg(count));
  previousButton_->view()->setEnabled(currentPageIndex_ > 0);
  // Also holds for an empty list: 0 + 1 < 0 is false, so the arrow is disabled.
  nextButton_->view()->setEnabled(currentPageIndex_ + 1 < count);
}

void NMPhotoBrowser::updatePageLabel() {
  if (!pageLabel_) return;
  const std::size_t count = numberOfPhotos();
  // Without photos there is no current one to count.
  pageLabel_->setText(QStringLiteral("%1/%2").arg(count == 0 ? 0 : currentPageIndex_ + 1).arg(count));
}

void NMPhotoBrowser::updateSizeLabelForPhotoAtIndex(std::size_t index) {
  const std::shared_ptr<INMPhoto> photo = photoAtIndex(index);
  if (!sizeLabel_ || !photo) return;
  const QString size = photo->imageSize();
  // A photo without a known size clears the label, so the size of the photo before it does not
  // stay there.
  sizeLabel_->setText(size.isEmpty() ? QString() : ProjectHelper::formatByteToMBKBBWithResLengthSizeString(size));
}

// ---- actions ----

void NMPhotoBrowser::deleteButtonPressed() {
  // toggleControls() reads this: after a delete the browser fades out instead of zooming back into
  // the sender view.
  hasDeleteAction_ = true;
  const std::size_t count = numberOfPhotos();
  if (count == 0) return;
  NMPhotoBrowserDelegate* delegate = delegate_.get();
  if (count == 1) {
    // The browser never stays open empty; its own list keeps the photo.
    if (delegate) delegate->photoBrowserDeletePhotoAtIndex(this, 0);
    setSenderViewHidden(false);
    prepareForClosePhotoBrowser();
    dismissPhotoBrowserAnimated(true);
    return;
  }
  const std::size_t deleted = currentPageIndex_;
  // The old picture must not show through the pages tiled next. Hidden, not taken out: the page
  // still holds its views, and frees them when it goes.
  if (NMZoomingScrollView* page = pageDisplayedAtIndex(deleted))
    for (NMTapDetectingImageView* imageView : page->findChildren<NMTapDetectingImageView*>()) imageView->hide();
  photos_.removeAt(qsizetype(deleted));
  // The photo has already left the browser's list here, and the index is the one it had before. A
  // delegate should use it on its own list and not to ask the browser for the photo.
  if (delegate) delegate->photoBrowserDeletePhotoAtIndex(this, deleted);
  // The photo that moved into the deleted one's place shows; after the last, the one before it.
  const std::size_t shown = deleted == count - 1 ? count - 2 : deleted;
  // Of 5 photos, deleting index 4 shows index 3; deleting index 2 shows index 2 again, which is
  // now the former index 3.
  initalPageIndex_ = shown;
  currentPageIndex_ = shown;
  // The tags of the existing pages still carry the old numbering, so the pages are built anew
  // instead of being moved.
  reloadData();
}

void NMPhotoBrowser::downloadButtonPressed() {
  if (auto* delegate = delegate_.get()) delegate->photoBrowserDownloadPhotoAtIndex(this, currentPageIndex_);
}

void NMPhotoBrowser::actionButtonPressed() {
  const std::shared_ptr<INMPhoto> photo = photoAtIndex(currentPageIndex_);
  // The button does nothing until the picture has loaded.
  if (!photo || photo->underlyingImage().isNull()) return;
  // The desktop has no share sheet: only the opener's titles are offered.
  if (actionButtonTitles_.isEmpty() || actionsSheet_) return;
  auto* sheet = new ActionSheet(QString(), this, QString(), QString());
  for (const QString& title : std::as_const(actionButtonTitles_)) sheet->addButtonWithTitle(title);
  // Cancel is added after the titles, so a title's button index is also its place in
  // actionButtonTitles_: with three titles they are 0 to 2 and Cancel is 3.
  sheet->setCancelButtonIndex(sheet->addButtonWithTitle(kCancelText));
  actionsSheet_ = sheet;
  sheet->showInView(view());
  // Shown for good while the sheet is open, so the controls do not fade away underneath it.
  setControlsHidden(false, true, true);
}

void NMPhotoBrowser::actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) {
  if (sheet == actionsSheet_) actionsSheet_ = nullptr;
  // Tells a chosen title from Cancel and from a negative index, which stands for no button. With a
  // delegate, a chosen title goes to it and the countdown for the controls is not restarted here.
  if (buttonIndex != sheet->cancelButtonIndex() && buttonIndex >= 0) {
    if (auto* delegate = delegate_.get()) {
      delegate->photoBrowserDidDismissActionSheetWithButtonIndex(this, std::size_t(buttonIndex), currentPageIndex_);
      return;
    }
  }
  hideControlsAfterDelay();
}

// ---- transitions ----

Window* NMPhotoBrowser::applicationWindow() const {
  if (applicationWindow_) return applicationWindow_;
  return window();
}

// Answers a null rectangle when there is no sender view or when it is no longer inside this
// window; the closing animation takes that as the sign to use the frame saved at opening. The
// ancestor test also guards mapTo(), which needs a parent of the widget.
QRect NMPhotoBrowser::senderFrameInWindow() const {
  QWidget* sender = senderViewForAnimation_;
  Window* window = applicationWindow();
  if (!sender || !window || !window->isAncestorOf(sender)) return {};
  return QRect(sender->mapTo(window, QPoint(0, 0)), sender->size());
}

void NMPhotoBrowser::setSenderViewHidden(bool hidden) {
  if (senderViewForAnimation_) senderViewForAnimation_->setVisible(!hidden);
}

// Fits the picture into the window, centred, with its proportions kept. In a window of 375 by 667
// a picture of 1000 by 500 becomes 375 by 187.5 at y = 240.
QRectF NMPhotoBrowser::animationFrameForImage(const QImage& image, bool presenting, QWidget* page) const {
  if (image.isNull()) return {};
  Window* window = applicationWindow();
  const QSizeF bounds = window ? QSizeF(window->size()) : QSizeF(DeviceProfile::current().screenSize());
  const float windowWidth = float(bounds.width());
  const float windowHeight = float(bounds.height());
  const float ratio = float(image.width()) / float(image.height());
  float width = windowWidth;
  float height = windowWidth / ratio;
  // Too tall at full width, so the height decides: 500 by 2000 has ratio 0.25 and would be 1500
  // high, so it becomes 166.75 by 667 at x = 104.
  if (height > windowHeight) {
    width = ratio * windowHeight;
    height = windowHeight;
  }
  const float x = std::round((windowWidth - width) / 2);
  float y = std::round((windowHeight - height) / 2);
  // When closing after a drag the picture starts from where the page was let go: 120 points down
  // turns y = 240 into 360.
  if (!presenting && page) y += float(page->y());
  return QRectF(x, y, width, height);
}

// Drives a plain number from 0 to 1 and lets springProgress() shape the movement, which is why the
// curve passed along is linear. `completion` runs even if the view is gone by then.
void NMPhotoBrowser::animateView(QWidget* view, const QRectF& frame, std::function<void()> completion) {
  if (auto* imageView = qobject_cast<ImageView*>(view)) imageView->setContentMode(ViewContentModeScaleAspectFill);
  const QRect start = view->geometry();
  QPointer<QWidget> guard(view);
  Animation::animate(
      kSpringDuration,
      {Tween::number(view, [] { return 0.0; }, 1.0,
                     [guard, start, frame](qreal t) {
                       if (guard) guard->setGeometry(lerp(start, frame, springProgress(t)));
                     })},
      [guard, frame, completion = std::move(completion)](bool) {
        // The spring ends at about 1.002 and not at 1, so the exact frame is set at the end.
        if (guard) guard->setGeometry(frame.toRect());
        if (completion) completion();
      },
      AnimationCurve::Linear);
}

void NMPhotoBrowser::performPresentAnimation() {
  QWidget* root = view();
  View::setAlpha(root, 0);
  View::setAlpha(pagingScrollView_, 0);

  QWidget* sender = senderViewForAnimation_;
  QImage image = scaleImage_;
  if (image.isNull() && sender) {
    // A picture of the sender view, drawn at twice its size so it stays sharp while it grows.
    image = QImage((QSizeF(sender->size()) * kSnapshotScale).toSize(), QImage::Format_RGB32);
    // Set before the painter opens, so the sender is drawn in its own points: 100 by 60 points
    // fill 200 by 120 pixels.
    image.setDevicePixelRatio(kSnapshotScale);
    image.fill(Qt::black);
    QPainter painter(&image);
    sender->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // Kept for closing, when the sender view may no longer be in the window to be measured.
  senderViewOriginalFrame_ = senderFrameInWindow();

  Window* window = applicationWindow();
  // Without a window there is nowhere to put the overlays, so the browser is simply made visible.
  if (!window) {
    View::setAlpha(root, 1);
    View::setAlpha(pagingScrollView_, 1);
    return;
  }
  auto* backdrop = new QWidget;
  View::setUserInteractionEnabled(backdrop, false);
  window->addOverlay(backdrop, true);
  View::setBackgroundColor(backdrop, Qt::transparent);
  backdropView_ = backdrop;

  auto* zoomView = new ImageView(image);
  View::setUserInteractionEnabled(zoomView, false);
  window->addOverlay(zoomView, false);
  zoomView->setGeometry(senderViewOriginalFrame_);
  auto* senderImageView = qobject_cast<ImageView*>(sender);
  zoomView->setContentMode(senderImageView ? senderImageView->contentMode() : ViewContentModeScaleAspectFill);
  View::setBackgroundColor(zoomView, Qt::transparent);
  zoomImageView_ = zoomView;
  // Hidden while its copy is on the move, so the picture seems to leave its place. The ways of
  // closing show it again.
  setSenderViewHidden(true);

  Animation::animate(animationDuration_, {Tween::backgroundColor(backdrop, backdropColor())});

  const QRectF finalFrame = animationFrameForImage(image, true, nullptr);
  QPointer<NMPhotoBrowser> self(this);
  QPointer<QWidget> backdropGuard(backdrop);
  QPointer<QWidget> zoomGuard(zoomView);
  // The browser may be deleted during the flight, so each object is tested first. The picture's
  // removal is tied to the picture itself and not to delayedCallTarget();
  // prepareForClosePhotoBrowser() therefore cannot cancel it and leave the picture on screen.
  auto arrived = [self, backdropGuard, zoomGuard] {
    if (self) {
      View::setAlpha(self->view(), 1);
      View::setAlpha(self->pagingScrollView_, 1);
    }
    if (zoomGuard) View::setBackgroundColor(zoomGuard, self ? self->backdropColor() : QColor(Qt::black));
    delete backdropGuard.data();
    // The picture stays a moment over the first page, which may still be drawing its own.
    DelayedPerform::performAfterDelay(zoomGuard.data(), kZoomViewLingering, [zoomGuard] { delete zoomGuard.data(); });
  };
  if (usePopAnimation_) {
    animateView(zoomView, finalFrame, arrived);
  } else {
    zoomView->setContentMode(ViewContentModeScaleAspectFill);
    Animation::animate(animationDuration_, {Tween::frame(zoomView, finalFrame.toRect())},
                       [arrived](bool) { arrived(); });
  }
}

// Zooms the page's picture back into the sender view and then dismisses without animation. The
// dismissal waits for the end of the zoom, so the delegate's closing calls come then, not at the
// start.
void NMPhotoBrowser::performCloseAnimationWithScrollView(NMZoomingScrollView* page) {
  Window* window = applicationWindow();
  if (!page || !window) {
    setSenderViewHidden(false);
    prepareForClosePhotoBrowser();
    dismissPhotoBrowserAnimated(true);
    return;
  }
  const float pageHeight = float(page->height());
  // Starts the backdrop as dark as the drag left the view: a page 800 high that was moved by 200
  // gives 1 - 200 / 800 = 0.75.
  const qreal fadeAlpha = pageHeight > 0 ? 1 - std::abs(float(page->y())) / pageHeight : 1;
  QImage image;
  if (const std::shared_ptr<INMPhoto> photo = page->photo()) {
    image = photo->underlyingImage();
    if (image.isNull()) image = photo->placeholderImage();
  }

  auto* backdrop = new QWidget;
  View::setUserInteractionEnabled(backdrop, false);
  window->addOverlay(backdrop, true);
  View::setBackgroundColor(backdrop, backdropColor());
  View::setAlpha(backdrop, fadeAlpha);
  backdropView_ = backdrop;

  auto* zoomView = new ImageView(image);
  View::setUserInteractionEnabled(zoomView, false);
  window->addOverlay(zoomView, false);
  zoomView->setGeometry(animationFrameForImage(image, false, page).toRect());
  auto* senderImageView = qobject_cast<ImageView*>(senderViewForAnimation_.data());
  zoomView->setContentMode(senderImageView ? senderImageView->contentMode() : ViewContentModeScaleAspectFill);
  View::setBackgroundColor(zoomView, Qt::transparent);
  zoomImageView_ = zoomView;
  // Hidden only now that the overlays are in place with the same picture, so the screen below does
  // not flash through.
  view()->hide();

  Animation::animate(animationDuration_,
                     {Tween::alpha(backdrop, 0), Tween::backgroundColor(view(), QColor(0, 0, 0, 0))});

  // The sender view may have left its screen meanwhile: then back to where it was at the start.
  const QRect current = senderFrameInWindow();
  const QRectF target = current.isNull() ? QRectF(senderViewOriginalFrame_) : QRectF(current);

  QPointer<NMPhotoBrowser> self(this);
  QPointer<QWidget> backdropGuard(backdrop);
  QPointer<QWidget> zoomGuard(zoomView);
  // The overlays go even if the browser is already deleted. Otherwise the sender view is shown
  // before its pointer is cleared, since setSenderViewHidden() does nothing without it.
  auto arrived = [self, backdropGuard, zoomGuard] {
    delete backdropGuard.data();
    delete zoomGuard.data();
    if (!self) return;
    self->setSenderViewHidden(false);
    self->senderViewForAnimation_ = nullptr;
    self->scaleImage_ = QImage();
    self->prepareForClosePhotoBrowser();
    // Not animated: the view is already hidden and the backdrop has faded, so there is nothing
    // left to fade.
    self->dismissPhotoBrowserAnimated(false);
  };
  if (usePopAnimation_) {
    animateView(zoomView, target, arrived);
  } else {
    zoomView->setContentMode(ViewContentModeScaleAspectFill);
    Animation::animate(animationDuration_, {Tween::frame(zoomView, target.toRect())}, [arrived](bool) { arrived(); });
  }
}

// Closes the browser, whatever its name suggests, and only chooses between the zoom and the fade.
void NMPhotoBrowser::toggleControls() {
  // Cleared first, so that a later status bar update does not hide the bar again during the
  // closing.
  forceHideStatusBar_ = false;
  if (Window* window = applicationWindow()) window->setStatusBarHidden(false, StatusBarAnimationNone);
  // The photo zooms back into the sender view from the page it was opened on; after a delete, or
  // from another page, the browser fades out and the sender view shows again.
  NMZoomingScrollView* page = pageDisplayedAtIndex(currentPageIndex_);
  if (!hasDeleteAction_ && senderViewForAnimation_ && page && currentPageIndex_ == initalPageIndex_) {
    // Runs again when the zoom has ended, which does no harm. It is needed now so that neither the
    // countdown nor a delayed call fires during the animation.
    prepareForClosePhotoBrowser();
    performCloseAnimationWithScrollView(page);
    return;
  }
  doneButtonPressed();
}

void NMPhotoBrowser::prepareForClosePhotoBrowser() {
  autoHide_ = false;
  cancelControlHiding();
  DelayedPerform::cancelPreviousPerformRequestsWithTarget(delayedCallTarget());
}

// The delegate hears that the browser will dismiss even when no controller presents it; in that
// case nothing is dismissed and the second call does not come.
void NMPhotoBrowser::dismissPhotoBrowserAnimated(bool animated) {
  setModalTransitionStyle(ModalTransitionStyleCrossDissolve);
  const std::size_t index = currentPageIndex_;
  if (auto* delegate = delegate_.get()) delegate->photoBrowserWillDismissAtPageIndex(this, index);
  if (!presentingViewController()) return;
  // The dismissal may end after the browser has been deleted, so the second call is made only if
  // it still exists.
  QPointer<NMPhotoBrowser> self(this);
  dismissViewControllerAnimated(animated, [self, index] {
    if (!self) return;
    if (auto* delegate = self->delegate_.get()) delegate->photoBrowserDidDismissAtPageIndex(self, index);
  });
}

void NMPhotoBrowser::doneButtonPressed() {
  setSenderViewHidden(false);
  prepareForClosePhotoBrowser();
  dismissPhotoBrowserAnimated(true);
}

// Moves the current page up and down with the finger and lets the background fade with the
// distance. Letting go ends in one of three ways: a zoom back into the sender view, the page
// flying off, or a return to rest.
void NMPhotoBrowser::panGestureRecognized(PanGestureRecognizer* pan) {
  NMZoomingScrollView* page = pageDisplayedAtIndex(currentPageIndex_);
  if (!page) return;
  const float pageHeight = float(page->height());
  const float half = pageHeight / 2;
  const float translation = float(pan->translationInView(view()).y());
  const GestureRecognizerState state = pan->state();

  if (state == GestureRecognizerStateBegan) {
    setControlsHidden(true, true, true);
    dragStartCenter_ = centreOf(page);
    // The sender view is hidden only under the page the browser was opened on; while another page
    // is dragged it can be seen through the fading background.
    setSenderViewHidden(currentPageIndex_ == initalPageIndex_);
    setNeedsStatusBarAppearanceUpdate();
  }

  // The translation is added to the centre noted at the start, not to the last position, so
  // rounding does not add up. The x value stays fixed and the page moves vertically only.
  const QPointF centre(dragStartCenter_.x(), float(dragStartCenter_.y()) + translation);
  moveCentre(page, centre);
  const float distance = std::abs(float(centre.y()) - half);
  QColor background = backdropColor();
  // For a page 667 high dragged by 200, 1 - 200 / 667 leaves an opacity of about 0.7.
  background.setAlphaF(qBound(0.0f, 1 - distance / pageHeight, 1.0f));
  View::setBackgroundColor(view(), background);

  // Everything below belongs to letting go; a gesture in any other state stops here with the page
  // moved.
  if (state != GestureRecognizerStateEnded) return;
  if (distance > kDragCloseThreshold) {
    if (senderViewForAnimation_ && currentPageIndex_ == initalPageIndex_) {
      prepareForClosePhotoBrowser();
      performCloseAnimationWithScrollView(page);
      return;
    }
    // Away the page flies, down or up as it was dragged, then the browser closes.
    const float distanceBelow = float(centre.y()) - half;
    Window* window = applicationWindow();
    const qreal windowHeight = window ? window->height() : DeviceProfile::current().screenSize().height();
    // Downwards the centre goes to twice the window's height, 1334 for 667. Upwards it goes to
    // minus half the page's height, which puts the page's bottom edge on the screen's top edge.
    const QPointF away(dragStartCenter_.x(), distanceBelow > kFlyOutDownwardThreshold ? 2 * windowHeight : -half);
    QRect target = page->geometry();
    target.moveCenter(away.toPoint());
    Animation::animate(kCloseFadeDuration,
                       {Tween::frame(page, target), Tween::backgroundColor(view(), QColor(0, 0, 0, 0))}, {},
                       AnimationCurve::EaseIn);
    QPointer<NMPhotoBrowser> self(this);
    // Waits as long as the flight lasts. The target is delayedCallTarget(), so closing by another
    // way, or deleting the browser, cancels this call.
    DelayedPerform::performAfterDelay(delayedCallTarget(), kCloseFadeDuration, [self] {
      if (self) self->doneButtonPressed();
    });
    return;
  }
  // Not far enough: back to rest, the quicker the faster it was let go.
  setNeedsStatusBarAppearanceUpdate();
  View::setBackgroundColor(view(), backdropColor());
  const double velocity = pan->velocityInView(view()).y();
  // Let go at rest, the page takes 0.2 seconds. A velocity of 1000 adds 0.0002 * 350 and gives
  // 0.27, so a higher speed lengthens the return slightly.
  const double duration = 0.2 + 0.0002 * std::abs(0.35 * velocity);
  QRect target = page->geometry();
  // `half` is the centre of a resting page, so this comes to a top edge of 0.
  target.moveTop(qRound(half - page->height() / 2.0));
  Animation::animate(duration, {Tween::frame(page, target)}, {}, AnimationCurve::EaseOut);
}
