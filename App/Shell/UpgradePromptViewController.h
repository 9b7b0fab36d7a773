#pragma once

#include "App/Shell/HangViewController.h"
#include "App/Shell/UpgradeFeedbackEnum.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <QPointer>

#include <functional>


// The level-up popup: the new title, a sentence chosen by level and experience, and a button that
// closes it (a notice) or closes it and then runs replayActionBlock (the quiz). A centred popup; the
// background and the close button always dismiss it.
class UpgradePromptViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 290;
  static constexpr int kPanelHeight = 330;

  explicit UpgradePromptViewController(QObject* parent = nullptr);

  QString honoraryTitle() const { return honoraryTitle_; }
  void setHonoraryTitle(QString title);
  QString content() const { return content_; }
  void setContent(QString content);
  UpgradeFeedbackEnum upgradeFeedbackEnum() const { return upgradeFeedbackEnum_; }
  // Sets the icon, the title and the button title of the kind; any other value only clears the
  // button title.
  void setUpgradeFeedbackEnum(UpgradeFeedbackEnum kind);
  // Runs after the popup has been dismissed (the base's dismissCompletionBlock).
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }
  // Run by the button of a quiz popup once the popup is gone.
  void setReplayActionBlock(std::function<void()> block) { replayActionBlock_ = std::move(block); }

  QWidget* upgradeView() const { return hangView(); }
  ImageView* iconImageView() const { return iconImageView_.data(); }
  Label* titleLabel() const { return titleLabel_.data(); }
  Label* contentLabel() const { return contentLabel_.data(); }
  Button* bottomButton() const { return bottomButton_.data(); }

  // Puts the panel below the screen and fades the matte in.
  void presentInputView() { showHangOfMatteView(); }
  // Slides the panel out, clears the matte, dismisses, then runs dimissCompletionBlock and `block`.
  // A second call while the popup is leaving changes nothing.
  void dismissCompletion(std::function<void()> block = {}) { dismissHang(std::move(block)); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void showHonoraryTitle();
  void showContent();
  void showFeedbackKind();

  QString honoraryTitle_;
  QString content_;
  UpgradeFeedbackEnum upgradeFeedbackEnum_ = UpgradeFeedbackEnumNotice;
  std::function<void()> replayActionBlock_;

  QPointer<ImageView> iconImageView_;
  QPointer<Label> titleLabel_;
  QPointer<Label> contentLabel_;
  QPointer<Button> bottomButton_;
};
