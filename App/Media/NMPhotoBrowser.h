#pragma once

#include "App/Media/INMPhoto.h"
#include "App/Media/INMPhotoBrowser.h"
#include "App/Media/NMPhotoBrowserDelegate.h"
#include "App/Media/PhotoBrowerTypeEnum.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <array>
#include <memory>

class Album;
class BarButtonItem;
class ImageView;
class NMCaptionView;
class NMPhoto;
class NMZoomingScrollView;
struct Notification;
class PanGestureRecognizer;
class Window;

// The full-screen, horizontally paged photo viewer. An opener hands it the photos and the view the
// user tapped (the sender view); the browser presents itself over the opener, zooms the tapped
// picture out of the sender view, pages between the photos with one zooming page each, loads the
// neighbours of the photo on screen ahead, and closes on a single tap (zooming back into the sender
// view) or when the photo is dragged up or down far enough. docs/screens.md, "Opening the photo
// browser", gives the opener's steps.
//
// Only the pages meeting the paging view's bounds (20 points allowance at each edge) exist as
// views; a page leaving that range is taken out and at most kMaximumRecycledPages of them are kept.
//
// Controls: a bottom toolbar (previous/next arrows, a counter, an action item), a Done button at the
// top right, a page counter at the top and a footer whose delete button, download button and size
// label show by photoBrowerType. The footer's buttons and a long press only tell the delegate,
// which does the work; after a delete the browser drops the photo from its own list and shows the
// one that moved into its place.
class NMPhotoBrowser : public ViewController,
                       public INMPhotoBrowser,
                       public ScrollViewDelegate,
                       public ActionSheetDelegate {
  Q_OBJECT
 public:
  static constexpr int kPagePadding = 10;  // each side of a page, so neighbours are 20 points apart
  static constexpr int kPageTagBase = 1000;
  static constexpr int kMaximumRecycledPages = 2;
  static constexpr double kControlHidingDelay = 5.0;
  static constexpr double kControlFadeDuration = 0.1;
  static constexpr double kDefaultAnimationDuration = 0.28;
  static constexpr double kCloseFadeDuration = 0.35;  // the single-tap close and the fly-out
  // How long the zoom image view stays over the window after the zoom-in arrives.
  static constexpr double kZoomViewLingering = 0.3;
  // How far (in points) the page's centre must be from rest when the finger lifts to close.
  static constexpr qreal kDragCloseThreshold = 40;
  static constexpr qreal kFlyOutDownwardThreshold = 30;
  static constexpr int kToolbarHeight = 44;
  static constexpr qreal kSnapshotScale = 2.0;
  static constexpr int kFooterHeight = 64;
  static constexpr int kFooterButtonHeight = 27;
  static constexpr int kFooterButtonBottomMargin = 10;
  static constexpr int kPageLabelTop = 21;
  static constexpr int kPageLabelHeight = 17;
  // The Done button: kDoneButtonRightInset from the right edge to its left edge, at kDoneButtonTop.
  static constexpr int kDoneButtonRightInset = 75;
  static constexpr int kDoneButtonTop = 30;
  static constexpr int kActionItemLeadingSpace = 32;

  explicit NMPhotoBrowser(QObject* parent = nullptr);
  NMPhotoBrowser(const QList<std::shared_ptr<INMPhoto>>& photos, QWidget* senderView = nullptr, QObject* parent = nullptr);
  NMPhotoBrowser(const QList<std::shared_ptr<NMPhoto>>& photos, QWidget* senderView = nullptr, QObject* parent = nullptr);
  // The photos of addresses (URLs, or texts read as addresses), as NMPhoto::photosWithURLs builds them.
  static NMPhotoBrowser* browserWithPhotoURLs(const QVariantList& urls, QWidget* senderView = nullptr);
  // What a post's screens open over its pictures: each album's medium picture, sized from the album and
  // shown meanwhile as `zoomView`'s picture, zooming out of `zoomView` at `initialPage`; no counter,
  // arrows, action or done button, no pop animation and no vertical swipe, the status bar hidden.
  static NMPhotoBrowser* browserOverAlbums(const QList<std::shared_ptr<Album>>& albums, ImageView* zoomView,
                                           PhotoBrowerTypeEnum type, std::size_t initialPage);
  ~NMPhotoBrowser() override;

  // ---- settings ----
  NMPhotoBrowserDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(NMPhotoBrowserDelegate* delegate) { delegate_.set(delegate); }
  unsigned int photoBrowerType() const { return photoBrowerType_; }
  void setPhotoBrowerType(unsigned int type) { photoBrowerType_ = type; }
  bool displayToolbar() const { return displayToolbar_; }
  void setDisplayToolbar(bool value) { displayToolbar_ = value; }
  bool displayActionButton() const { return displayActionButton_; }
  void setDisplayActionButton(bool value) { displayActionButton_ = value; }
  bool displayArrowButton() const { return displayArrowButton_; }
  void setDisplayArrowButton(bool value) { displayArrowButton_ = value; }
  bool displayCounterLabel() const { return displayCounterLabel_; }
  void setDisplayCounterLabel(bool value) { displayCounterLabel_ = value; }
  bool displayDoneButton() const { return displayDoneButton_; }
  void setDisplayDoneButton(bool value) { displayDoneButton_ = value; }
  bool useWhiteBackgroundColor() const { return useWhiteBackgroundColor_; }
  void setUseWhiteBackgroundColor(bool value) { useWhiteBackgroundColor_ = value; }
  bool forceHideStatusBar() const { return forceHideStatusBar_; }
  void setForceHideStatusBar(bool value) { forceHideStatusBar_ = value; }
  bool usePopAnimation() const { return usePopAnimation_; }
  void setUsePopAnimation(bool value) { usePopAnimation_ = value; }
  bool disableVerticalSwipe() const { return disableVerticalSwipe_; }
  void setDisableVerticalSwipe(bool value) { disableVerticalSwipe_ = value; }
  bool arrowButtonsChangePhotosAnimated() const { return arrowButtonsChangePhotosAnimated_; }
  void setArrowButtonsChangePhotosAnimated(bool value) { arrowButtonsChangePhotosAnimated_ = value; }
  float animationDuration() const { return animationDuration_; }
  void setAnimationDuration(float seconds) { animationDuration_ = seconds; }
  // The picture that zooms out of the sender view; without one the sender view is photographed.
  QImage scaleImage() const { return scaleImage_; }
  void setScaleImage(const QImage& image) { scaleImage_ = image; }
  QStringList actionButtonTitles() const { return actionButtonTitles_; }
  void setActionButtonTitles(const QStringList& titles) { actionButtonTitles_ = titles; }
  // The arrows' pictures; a null one takes the browser's own arrow. Read when the view loads.
  QPixmap leftArrowImage() const { return leftArrowImage_; }
  void setLeftArrowImage(const QPixmap& image) { leftArrowImage_ = image; }
  QPixmap rightArrowImage() const { return rightArrowImage_; }
  void setRightArrowImage(const QPixmap& image) { rightArrowImage_ = image; }
  QPixmap leftArrowSelectedImage() const { return leftArrowSelectedImage_; }
  void setLeftArrowSelectedImage(const QPixmap& image) { leftArrowSelectedImage_ = image; }
  QPixmap rightArrowSelectedImage() const { return rightArrowSelectedImage_; }
  void setRightArrowSelectedImage(const QPixmap& image) { rightArrowSelectedImage_ = image; }
  // A picture for the Done button instead of its framed title. Read when the view loads.
  QPixmap doneButtonImage() const { return doneButtonImage_; }
  void setDoneButtonImage(const QPixmap& image) { doneButtonImage_ = image; }
  QColor trackTintColor() const override { return trackTintColor_; }
  void setTrackTintColor(const QColor& color) { trackTintColor_ = color; }
  QColor progressTintColor() const override { return progressTintColor_; }
  void setProgressTintColor(const QColor& color) { progressTintColor_ = color; }

  // An index at or beyond the photos becomes the last one. With the view loaded the browser jumps
  // there, and tiles at once when it has not appeared yet.
  void setInitialPageIndex(std::size_t index);
  // Ignored at or beyond the photos; restarts the control-hiding delay in every case.
  // Scrolls there animated when arrowButtonsChangePhotosAnimated is set.
  void jumpToPageAtIndex(std::size_t index);
  void gotoPreviousPage();
  void gotoNextPage();
  // Releases every loaded picture and lays the pages out anew.
  void reloadData();
  std::shared_ptr<INMPhoto> photoAtIndex(std::size_t index) const;
  std::size_t numberOfPhotos() const { return std::size_t(photos_.size()); }
  std::size_t currentPageIndex() const { return currentPageIndex_; }
  std::size_t initialPageIndex() const { return initalPageIndex_; }

  // ---- pages ----
  NMZoomingScrollView* pageDisplayedAtIndex(std::size_t index) const;
  bool isDisplayingPageForIndex(std::size_t index) const { return pageDisplayedAtIndex(index) != nullptr; }
  NMZoomingScrollView* pageDisplayingPhoto(const INMPhoto* photo) const;
  QList<NMZoomingScrollView*> visiblePages() const { return visiblePages_; }
  int recycledPageCount() const { return int(recycledPages_.size()); }
  ScrollView* pagingScrollView() const { return pagingScrollView_; }
  // Where page `index` lies in the paging view's content.
  QRect frameForPageAtIndex(std::size_t index) const;
  QRect frameForCaptionView(NMCaptionView* captionView, std::size_t index) const;

  // ---- controls ----
  Toolbar* toolbar() const { return toolbar_; }
  BarButtonItem* previousButton() const { return previousButton_; }
  BarButtonItem* nextButton() const { return nextButton_; }
  BarButtonItem* counterButton() const { return counterButton_; }
  Label* counterLabel() const { return counterLabel_; }
  BarButtonItem* actionButton() const { return actionButton_; }
  Button* doneButton() const { return doneButton_; }
  QWidget* footerView() const { return footerView_; }
  Button* deleteButton() const { return deleteButton_; }
  Button* downloadButton() const { return downloadButton_; }
  Label* sizeLabel() const { return sizeLabel_; }
  Label* pageLabel() const { return pageLabel_; }
  // The sheet of actionButtonTitles while it is up.
  ActionSheet* actionsSheet() const { return actionsSheet_; }
  // The delete button was pressed since the browser last came on screen: a single tap then closes
  // without zooming back.
  bool hasDeleteAction() const { return hasDeleteAction_; }
  // Counter text and arrow states for the current page.
  void updateToolbar();
  bool areControlsHidden() const;
  void setControlsHidden(bool hidden, bool animated, bool permanent);
  void hideControls();
  bool isControlHidingPending() const { return controlVisibilityTimer_.isPending(); }

  // ---- closing ----
  // Stops the automatic hiding and every delayed call aimed at the browser.
  void prepareForClosePhotoBrowser();
  void dismissPhotoBrowserAnimated(bool animated);
  void doneButtonPressed();
  // Esc and every other way back close as Done does, so the delegate hears the dismissal and the
  // sender view shows again.
  void goBackAction() override { doneButtonPressed(); }

  // ---- actions ----
  // Tells the delegate, then drops the photo from the browser's list and shows the photo that took
  // its place (the one before it when it was the last). Deleting the only photo closes the browser.
  void deleteButtonPressed();
  void downloadButtonPressed();
  // With actionButtonTitles, a sheet of those titles; only while the current photo has its picture.
  void actionButtonPressed();
  QWidget* senderViewForAnimation() const { return senderViewForAnimation_; }
  // Where `image` lies fitted to the window, centred; when closing, moved down by `page`'s y.
  QRectF animationFrameForImage(const QImage& image, bool presenting, QWidget* page) const;

  // ---- INMPhotoBrowser ----
  QImage imageForPhoto(const std::shared_ptr<INMPhoto>& photo) override;
  void cancelControlHiding() override;
  void hideControlsAfterDelay() override;
  // Closes the browser (the single tap).
  void toggleControls() override;
  void longPressControls() override;

  // ---- ViewController ----
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void didReceiveMemoryWarning() override;

 protected:
  // ScrollViewDelegate of the paging view
  void scrollViewDidScroll(ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;
  // ActionSheetDelegate of actionsSheet
  void actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void commonInit();
  void performLayout();
  void tilePages();
  void configurePage(NMZoomingScrollView* page, std::size_t index);
  NMCaptionView* captionViewForPhotoAtIndex(std::size_t index);
  void didStartViewingPageAtIndex(std::size_t index);
  void loadAdjacentPhotosIfNecessary(const std::shared_ptr<INMPhoto>& photo);
  // The end of a photo's load, with or without a picture: its page shows the picture, or its
  // failure state when none came.
  void handleNMPhotoLoadingDidEndNotification(const Notification& notification);
  void releaseAllUnderlyingPhotos();
  // Takes a page and its caption bar out of the paging view for good.
  static void discardPage(NMZoomingScrollView* page);
  void discardAllPages();
  QSize pagingSize() const;
  QPointF contentOffsetForPageAtIndex(std::size_t index) const;
  void buildControls();
  Button* makeFooterButton(const QString& title, const QFont& font);
  void placeControls();
  void fillToolbar();
  void frameToolbarAndDoneButton();
  void showFooterPartsForType();
  void updatePageLabel();
  void updateSizeLabelForPhotoAtIndex(std::size_t index);

  void performPresentAnimation();
  void performCloseAnimationWithScrollView(NMZoomingScrollView* page);
  void animateView(QWidget* view, const QRectF& frame, std::function<void()> completion);
  void panGestureRecognized(PanGestureRecognizer* pan);
  Window* applicationWindow() const;
  QRect senderFrameInWindow() const;
  QColor backdropColor() const { return useWhiteBackgroundColor_ ? QColor(Qt::white) : QColor(Qt::black); }
  void setSenderViewHidden(bool hidden);
  void setNeedsStatusBarAppearanceUpdate();
  static std::size_t indexOfPage(const NMZoomingScrollView* page);
  const void* delayedCallTarget() const { return static_cast<const INMPhotoBrowser*>(this); }

  WeakDelegate<NMPhotoBrowserDelegate> delegate_;
  unsigned int photoBrowerType_ = PhotoBrowerTypeEnumPlain;
  bool displayToolbar_ = true;
  bool displayActionButton_ = true;
  bool displayArrowButton_ = true;
  bool displayCounterLabel_ = false;
  bool displayDoneButton_ = true;
  bool useWhiteBackgroundColor_ = false;
  bool forceHideStatusBar_ = false;
  bool usePopAnimation_ = false;
  bool disableVerticalSwipe_ = false;
  bool arrowButtonsChangePhotosAnimated_ = true;
  float animationDuration_ = float(kDefaultAnimationDuration);
  QImage scaleImage_;
  QStringList actionButtonTitles_;
  QPixmap leftArrowImage_, rightArrowImage_, leftArrowSelectedImage_, rightArrowSelectedImage_;
  QPixmap doneButtonImage_;
  QColor trackTintColor_;
  QColor progressTintColor_;

  QList<std::shared_ptr<INMPhoto>> photos_;
  std::size_t currentPageIndex_ = 0;
  std::size_t initalPageIndex_ = 0;
  QList<NMZoomingScrollView*> visiblePages_;
  QList<QPointer<NMZoomingScrollView>> recycledPages_;
  // The view may go before the controller when its parent view is taken down first.
  QPointer<ScrollView> pagingScrollView_;
  // Kept out of the view while hidden, as the Done button is; the browser frees them then (unless
  // a view taken down first has already).
  QPointer<Toolbar> toolbar_;
  BarButtonItem* previousButton_ = nullptr;
  BarButtonItem* nextButton_ = nullptr;
  BarButtonItem* counterButton_ = nullptr;
  Label* counterLabel_ = nullptr;
  BarButtonItem* actionButton_ = nullptr;
  BarButtonItem* actionItemSpace_ = nullptr;
  std::array<BarButtonItem*, 4> flexibleSpaces_{};
  QPointer<Button> doneButton_;
  QWidget* footerView_ = nullptr;
  Button* deleteButton_ = nullptr;
  Button* downloadButton_ = nullptr;
  Label* sizeLabel_ = nullptr;
  Label* pageLabel_ = nullptr;
  QPointer<ActionSheet> actionsSheet_;
  QPointer<QWidget> senderViewForAnimation_;
  QRect senderViewOriginalFrame_;
  QPointer<Window> applicationWindow_;
  DelayedCall controlVisibilityTimer_;
  bool autoHide_ = true;
  bool hasDeleteAction_ = false;
  bool viewIsActive_ = false;
  bool performingLayout_ = false;
  PanGestureRecognizer* panGesture_ = nullptr;
  QPointF dragStartCenter_;
  bool controlsHidden_ = false;  // what the controls are heading for, also while they fade
  QPointer<QWidget> backdropView_;   // the transition's views on the window, while one runs
  QPointer<QWidget> zoomImageView_;
};
