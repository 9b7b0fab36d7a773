#pragma once

#include "App/Shell/IndexViewModel.h"
#include "Platform/UI/ScreenPager.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class DynamicViewController;
class HeadlineViewController;
class ImageViewController;

// The home container, first tab: a horizontal pager of the headline (0), dynamic (1) and images (2)
// pages, each one screen wide. Its page comes from the view model the tab root shares with the home
// title view: every assignment of the model, the same one too, slides to the model's
// transitionType; a swipe writes the page it ends on back to the model.
class IndexViewController : public ViewController {
  Q_OBJECT
 public:
  explicit IndexViewController(QObject* parent = nullptr);
  ~IndexViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  std::shared_ptr<IndexViewModel> viewModel() const { return viewModel_; }
  // Set before the view loads, then again (the same model) to page, animated; a page other than
  // 0, 1 or 2 leaves the pager where it is.
  void setViewModel(std::shared_ptr<IndexViewModel> viewModel);

  // Sends doubleTapAction to the page the model shows (its list goes to the top and reloads).
  virtual void doubleTapAction();

  ScrollView* scrollView() const { return pager_ ? pager_->scrollView() : nullptr; }
  QWidget* scrollContentView() const { return pager_ ? pager_->contentView() : nullptr; }
  HeadlineViewController* headlineViewController() const { return headlineViewController_; }
  DynamicViewController* dynamicViewController() const { return dynamicViewController_; }
  ImageViewController* imageViewController() const { return imageViewController_; }

  void viewDidLoad() override;

 protected:
  void layoutChildViews() override;

 private:
  // Slides the pager to the model's page.
  void showModelsPage(bool animated);
  // Which page's list answers a tap on the status bar.
  void updateScrollToTopFlags(quint64 page);

  std::shared_ptr<IndexViewModel> viewModel_;
  ScreenPager* pager_ = nullptr;
  // Children of the container: they live as long as it does.
  HeadlineViewController* headlineViewController_ = nullptr;
  DynamicViewController* dynamicViewController_ = nullptr;
  ImageViewController* imageViewController_ = nullptr;
};
