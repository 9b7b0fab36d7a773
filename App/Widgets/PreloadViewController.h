#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <optional>

class Button;
class ProgressHUD;

enum PreloadTypeEnum : int {
  PreloadTypeEnumContent = 0,  // the content shows; the overlay hides behind it
  PreloadTypeEnumLoading = 1,  // a spinner while a request runs
  PreloadTypeEnumReload = 2,   // the request failed: a retry button
  PreloadTypeEnumEmpty = 3,    // the answer held nothing
};

// The overlay a list or detail screen lays over its content while data loads. The screen keeps it
// as its child screen, wires reloadButton() to its own reload, and sets type() as its requests
// start, succeed or fail. A state set before the overlay's first layout pass takes
// effect at that pass; every later layout pass applies the current state again.
class PreloadViewController : public ViewController {
  Q_OBJECT
 public:
  // A new overlay covering `contentView` (all four edges, following its size).
  static PreloadViewController* preloadViewControllerWithContentView(QWidget* contentView);
  // The same, added as `owner`'s child screen: what a screen makes in its viewDidLoad.
  static PreloadViewController* preloadViewControllerWithContentView(QWidget* contentView, ViewController* owner);

  QWidget* contentView() const { return contentView_.data(); }
  Button* reloadButton() const { return reloadButton_; }
  QWidget* loadingView() const { return loadingView_; }
  QWidget* reloadAndErrorView() const { return reloadAndErrorView_; }
  QWidget* emptyDataView() const { return emptyDataView_; }
  ProgressHUD* hud() const { return hud_; }

  int type() const { return type_; }
  // Applied at once once the overlay has been laid out; values outside the four states change nothing.
  void setType(int type);

  // A failure a screen may keep with its overlay; none until set. The overlay itself never reads
  // it: what shows follows type() alone.
  const std::optional<ErrorBean>& error() const { return error_; }
  void setError(std::optional<ErrorBean> error) { error_ = std::move(error); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 protected:
  void loadView() override;

 private:
  void apply(int type);

  QPointer<QWidget> contentView_;
  Button* reloadButton_ = nullptr;
  QWidget* loadingView_ = nullptr;
  QWidget* reloadAndErrorView_ = nullptr;
  QWidget* emptyDataView_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  int type_ = PreloadTypeEnumContent;
  std::optional<ErrorBean> error_;
  bool observing_ = false;
};
