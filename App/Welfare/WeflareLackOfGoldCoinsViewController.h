#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Label.h"


// The not-enough-coins popup ("WeflareLackOfGoldCoinsActivity"), opened on a request that failed
// with 300013. Its link button leaves and then runs tagActionBlock (the host opens the page on how
// to earn coins); the background and the close button leave and run nothing.
class WeflareLackOfGoldCoinsViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 200;

  explicit WeflareLackOfGoldCoinsViewController(QObject* parent = nullptr);

  QWidget* weflareLackOfGoldCoinsView() const { return hangView(); }
  Button* sureButton() const { return sureButton_.data(); }
  Label* messageLabel() const { return messageLabel_.data(); }

  std::function<void()> tagActionBlock() const { return tagActionBlock_; }
  void setTagActionBlock(std::function<void()> block) { tagActionBlock_ = std::move(block); }

  // Leaves, then runs `block` (may be empty).
  void dismissCompletion(std::function<void()> block = {}) { dismissHang(std::move(block)); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> sureButton_;
  QPointer<Label> messageLabel_;
  std::function<void()> tagActionBlock_;
};
