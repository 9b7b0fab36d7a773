#pragma once

#include <QVariant>

// A view that shows a view model handed to it: a bound table gives each row's cell its item.
class CEReactiveView {
 public:
  virtual ~CEReactiveView() = default;
  virtual void bindViewModel(const QVariant& viewModel) = 0;
};
