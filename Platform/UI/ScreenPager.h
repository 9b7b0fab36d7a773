#pragma once

#include "Platform/UI/ScrollViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class ScrollView;
class ViewController;

// A container screen's horizontal pager: a paging scroll view over the container's view whose pages
// are child screens, side by side, one screen wide each and as tall as the container. A swipe ends
// on a page and reports it; the container pages by showPage. A tap on the status bar goes to the
// list of the page shown, not to the pager. It belongs to the container, which calls layout() from
// its layoutChildViews().
class ScreenPager : public QObject, private ScrollViewDelegate {
 public:
  using PageEndedBlock = std::function<void(quint64 page)>;

  // Made in `container`'s view; the content is `pageCount` screens wide whatever pages are added.
  ScreenPager(ViewController* container, quint64 pageCount);
  ~ScreenPager() override;

  // The page a pager at horizontal offset `x` shows: the whole pages to its left; never below 0.
  static quint64 pageForContentOffset(qreal x, qreal pageWidth);

  quint64 pageCount() const { return pageCount_; }
  ScrollView* scrollView() const { return scrollView_.data(); }
  QWidget* contentView() const { return contentView_.data(); }

  // The next page's place: `page` becomes the container's child screen there. A page that is
  // missing (null) keeps its place empty.
  void addPage(ViewController* page);
  // Places the scroll view over the container and the pages in their places.
  void layout();
  // Slides to `page`; a page past the last leaves the pager where it is.
  void showPage(quint64 page, bool animated);
  // Every end of a swipe's deceleration, with the page it rests on (the one it started from too).
  void setPageEndedBlock(PageEndedBlock block) { pageEndedBlock_ = std::move(block); }

 private:
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;
  static int pageWidth();

  QPointer<ViewController> container_;
  quint64 pageCount_ = 0;
  // The view may go before the container when its parent view is taken down first.
  QPointer<ScrollView> scrollView_;
  QPointer<QWidget> contentView_;
  QList<QPointer<ViewController>> pages_;
  PageEndedBlock pageEndedBlock_;
};
