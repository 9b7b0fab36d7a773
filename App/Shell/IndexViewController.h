#pragma once

#include "App/Shell/IndexViewModel.h"
#include "App/Shell/PlaceholderPager.h"

#include <memory>

// The home container, first tab: pages between headline (0), dynamic (1) and images (2).
// Placeholder until the container is built: keep the members below, the tab root calls them.
class IndexViewController : public PlaceholderPager {
  Q_OBJECT
 public:
  explicit IndexViewController(QObject* parent = nullptr);

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  std::shared_ptr<IndexViewModel> viewModel() const { return viewModel_; }
  // Every assignment, of the same model too, pages to the model's transitionType.
  void setViewModel(std::shared_ptr<IndexViewModel> viewModel) {
    viewModel_ = viewModel;
    setPagerModel(std::move(viewModel));
  }
  // Sends doubleTapAction to the page the model shows.
  virtual void doubleTapAction();

 private:
  std::shared_ptr<IndexViewModel> viewModel_;
};
