#pragma once

#include "App/Community/PublishAnimationTypeEnum.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/ViewController.h"

#include <QMargins>
#include <QPoint>

#include <functional>

class Button;
class ImageView;
class LayoutConstant;

// The floating publish button a feed lays over its list ("PublishPostsAnimationActivity"): a main
// button in the bottom-right corner that turns by 45 degrees and fans out a text-post and a
// voice-post button. It only animates and reports; the host opens the composers from the tap blocks
// and sizes its container from the swell and shrink blocks (the whole screen from the moment opening
// starts, the closed size once closing has finished), so that the transparent background catches a
// tap anywhere while open. Taps on the main button while it turns are ignored; a text or voice tap
// closes and runs its block at once, also while opening. Any block may be unset.
class PublishPostsAnimationViewController : public ViewController {
  Q_OBJECT
 public:
  using ActionBlock = std::function<void()>;

  // Both placing constants (the text button's distance from the bottom, the voice button's from the
  // right edge) when closed and when open.
  static constexpr qreal kClosedConstant = 15;
  static constexpr qreal kOpenConstant = 85;
  static constexpr double kAnimationDuration = 0.2;
  static constexpr qreal kMainButtonSize = 50;
  static constexpr qreal kFanButtonSize = 40;
  // The main button's distance from the bottom and right edges.
  static constexpr qreal kMainButtonInset = 5;
  static constexpr qreal kOpenMainButtonAngle = -45;

  explicit PublishPostsAnimationViewController(QObject* parent = nullptr);

  ImageView* publishImageView() const { return publishImageView_; }
  ImageView* publishPostsImageView() const { return publishPostsImageView_; }
  ImageView* publishVoiceImageView() const { return publishVoiceImageView_; }
  Button* backgroundButton() const { return backgroundButton_; }
  qreal toBottomLayoutConstraint() const;
  qreal toRightLayoutConstraint() const;
  // The main button's turn in degrees (0 closed, -45 open).
  qreal publishAngle() const { return publishAngle_; }

  unsigned publishAnimationType() const { return publishAnimationType_; }

  // How far in from the view's right and bottom edges the buttons' corner lies (0 and 0: the view's
  // own corner). A host that stretches the view past the buttons' place, to catch taps all around,
  // sets it so that the buttons stay where they were.
  QMargins buttonsCornerMargins() const { return buttonsCornerMargins_; }
  void setButtonsCornerMargins(QMargins margins);

  void setBeginSwellActionBlock(ActionBlock block) { beginSwellActionBlock_ = std::move(block); }
  void setFinishSwellActionBlock(ActionBlock block) { finishSwellActionBlock_ = std::move(block); }
  void setBeginShrinkActionBlock(ActionBlock block) { beginShrinkActionBlock_ = std::move(block); }
  void setFinishShrinkActionBlock(ActionBlock block) { finishShrinkActionBlock_ = std::move(block); }
  void setTapPublishPostsActionBlock(ActionBlock block) { tapPublishPostsActionBlock_ = std::move(block); }
  void setTapPublishVoiceActionBlock(ActionBlock block) { tapPublishVoiceActionBlock_ = std::move(block); }

  // Opens and closes the fan; the taps call them, a host may too.
  void swellingAnimation();
  void shrinkingAnimation();

  void tapPublishAcion();
  void tapPublishPostsAcion();
  void tapPublishVoiceAcion();
  // The end of a turn of the main button, finished or not.
  void clockwiseRotationStopped();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 protected:
  void loadView() override;

 private:
  void setPublishAnimationType(unsigned type);
  void turnMainButton(qreal angle);
  void spinFanButtons(qreal fromAngle);
  static void run(const ActionBlock& block);
  // The corner the buttons are placed from, in the view.
  QPoint buttonsCorner();

  ImageView* publishImageView_ = nullptr;
  ImageView* publishPostsImageView_ = nullptr;
  ImageView* publishVoiceImageView_ = nullptr;
  Button* backgroundButton_ = nullptr;
  LayoutConstant* toBottom_ = nullptr;
  LayoutConstant* toRight_ = nullptr;
  QMargins buttonsCornerMargins_;
  unsigned publishAnimationType_ = PublishAnimationTypeEnumClosed;
  qreal publishAngle_ = 0;
  qreal fanAngle_ = 0;

  ActionBlock beginSwellActionBlock_;
  ActionBlock finishSwellActionBlock_;
  ActionBlock beginShrinkActionBlock_;
  ActionBlock finishShrinkActionBlock_;
  ActionBlock tapPublishPostsActionBlock_;
  ActionBlock tapPublishVoiceActionBlock_;
};
