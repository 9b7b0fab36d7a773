#pragma once

#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/TableViewCell.h"

#include <QList>

#include <memory>

class ImageView;
class Label;
class PageControl;
class ScrollView;
class WelfareDetailViewModel;

// The first row of the welfare detail: a sideways pager over the activity's pictures, one page of the
// screen's width each, its page dots (hidden below two pictures), and a veil over an ended activity.
// Every view model set builds the pages anew; none is ignored. It has no timer and no tap.
class WelfareBannerTableViewCell : public TableViewCell, private ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareBannerTableViewCell";
  static constexpr int kHeight = 220;

  explicit WelfareBannerTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareDetailViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel);

  ScrollView* bannerScrollView() const { return bannerScrollView_; }
  QWidget* bannerContentScrollView() const { return bannerContentScrollView_; }
  // The width of the pages' content: the screen's width times the pictures.
  qreal viewWidthLayout() const { return viewWidthLayout_; }
  PageControl* pageControl() const { return pageControl_; }
  QWidget* endView() const { return endView_; }
  const QList<ImageView*>& images() const { return images_; }

  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void placePages();

  std::shared_ptr<WelfareDetailViewModel> viewModel_;
  ScrollView* bannerScrollView_ = nullptr;
  QWidget* bannerContentScrollView_ = nullptr;
  qreal viewWidthLayout_ = 0;
  PageControl* pageControl_ = nullptr;
  QWidget* endView_ = nullptr;
  QList<ImageView*> images_;
};
