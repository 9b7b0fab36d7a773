#pragma once

#include "App/Share/ShareChannelEnum.h"
#include "App/Share/ShareDomainModel.h"
#include "App/Share/ShareSceneEnum.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ViewController.h"

#include <QColor>
#include <QPointer>

class Button;

// The share panel ("ShareActivity"): a dimmed layer with a box of five channel buttons, a copy-link
// button and a cancel button. It presents itself over the current screen; the opener presents it
// without animation and then sets the scene and the domain model. A channel button shows the HUD and
// shares through ShareManage; the HUD goes when the channel is done or the app comes back to the
// foreground. Only cancel, a tap on the dimmed background and Esc close the panel.
class ShareViewController : public ViewController {
  Q_OBJECT
 public:
  // Where the box's bottom edge lies above the screen's bottom edge while hidden.
  static constexpr qreal kHiddenBottomConstraint = -300;
  static constexpr int kShareViewWidth = 335;
  static constexpr int kShareViewHeight = 250;
  static constexpr double kSlideDuration = 0.3;
  static constexpr double kFadeOutDuration = 0.1;
  static constexpr double kToastDuration = 2.0;
  static QColor dimColor() { return QColor(0, 0, 0, 128); }
  static QString copiedText() { return QStringLiteral("已复制内容到剪切板"); }

  explicit ShareViewController(QObject* parent = nullptr);

  ShareSceneEnum shareSceneEnum() const { return shareSceneEnum_; }
  void setShareSceneEnum(ShareSceneEnum shareSceneEnum) { shareSceneEnum_ = shareSceneEnum; }
  const ShareDomainModel& domainModel() const { return domainModel_; }
  void setDomainModel(ShareDomainModel domainModel) { domainModel_ = std::move(domainModel); }

  // Slides the box down, clears the dim and dismisses the panel without animation.
  void dismiss();
  // Esc closes the panel as cancel does: dismiss().
  void goBackAction() override { dismiss(); }
  // Dims the background.
  void presentInputView();
  void applicationWillEnterForegroundAction();

  // The link the copy-link button copies: the post's, topic's or welfare activity's share page, or
  // the nameplate's or invitation's target; empty when the model has none.
  static QString linkOfDomainModel(const ShareDomainModel& domainModel);

  Button* backgroundButton() const { return backgroundButton_; }
  QWidget* shareView() const { return shareView_; }
  qreal bottomConstraint() const { return bottomConstraint_; }
  Button* shareToWechatButton() const { return shareToWechatButton_; }
  Button* shareToWechatTimelineButton() const { return shareToWechatTimelineButton_; }
  Button* shareToQQButton() const { return shareToQQButton_; }
  Button* shareToQzoneButton() const { return shareToQzoneButton_; }
  Button* shareToSinaButton() const { return shareToSinaButton_; }
  Button* shareToLinkButton() const { return shareToLinkButton_; }
  Button* cancelButton() const { return cancelButton_; }
  ProgressHUD* hud() const { return hud_; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  Button* makeChannelButton(const QColor& color, const QString& glyph, const QString& caption);
  void shareToChannel(ShareChannelEnum shareChannelEnum);
  void copyLink();
  void setBottomConstraint(qreal value);
  void layoutShareView();
  // The shown position: the box centred on the screen.
  qreal shownBottomConstraint() const;

  ShareSceneEnum shareSceneEnum_ = ShareSceneEnum(0);
  ShareDomainModel domainModel_;
  qreal bottomConstraint_ = kHiddenBottomConstraint;
  bool dismissing_ = false;
  AnimationHandle slide_;

  Button* backgroundButton_ = nullptr;
  QWidget* shareView_ = nullptr;
  Button* shareToWechatButton_ = nullptr;
  Button* shareToWechatTimelineButton_ = nullptr;
  Button* shareToQQButton_ = nullptr;
  Button* shareToQzoneButton_ = nullptr;
  Button* shareToSinaButton_ = nullptr;
  Button* shareToLinkButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  QPointer<ProgressHUD> hud_;
};
