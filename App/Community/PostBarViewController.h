#pragma once

#include "App/Community/PostBarViewModel.h"
#include "App/Shell/PlaceholderPager.h"

#include <memory>

// The community tab, second tab: pages between the hot-topic list (0) and the fans' posts (1).
// Placeholder until the screen is built: keep the members below, the tab root calls them.
class PostBarViewController : public PlaceholderPager {
  Q_OBJECT
 public:
  explicit PostBarViewController(QObject* parent = nullptr);

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  std::shared_ptr<PostBarViewModel> viewModel() const { return viewModel_; }
  // Every assignment, of the same model too, pages to the model's transitionType.
  void setViewModel(std::shared_ptr<PostBarViewModel> viewModel) {
    viewModel_ = viewModel;
    setPagerModel(std::move(viewModel));
  }
  // Logs "doubleTapAction" and sends it on to the page the model shows.
  virtual void doubleTapAction();

 private:
  std::shared_ptr<PostBarViewModel> viewModel_;
};
