/*
 * Builds two alternative button bars in the same 40-point strip and fills both from a feed row.
 * The constructor makes the buttons and bars once and starts on the comment-and-share bar;
 * showBarForMode then only flips visibility. applyViewModel writes to the buttons of both bars
 * whichever one shows, so a host may choose the mode before or after it applies a row. The tip
 * button takes its colour from the logged-in user's tipped posts but its count from the post
 * itself, while refusesReward asks TipRoad afresh when it is called.
 */
#include "App/Widgets/DynamicActionBarsView.h"

#include "App/Widgets/SimpleToast.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

const QColor DynamicActionBarsView::kRewardTitleColor(0x8D, 0x8D, 0x8D);
const QColor DynamicActionBarsView::kRewardedTitleColor(0xFE, 0xCD, 0x4C);

namespace {
const QColor kActionBarHairline(0xEE, 0xEE, 0xEE);

Button* actionBarButton(const QString& image, const QString& title) {
  auto* button = new Button;
  button->setImage(Image::imageNamed(image));
  button->setTitle(title);
  button->setTitleFont(Font::system(13));
  button->setTitleColor(DynamicActionBarsView::kRewardTitleColor);
  return button;
}

// A bar of buttons below a hairline.
QWidget* actionBar(const QList<Button*>& buttons, qreal fixedWidth) {
  auto* bar = new QWidget;
  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, kActionBarHairline);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(15, 0, 15, 0);
  row->setSpacing(0);
  for (int i = 0; i < buttons.size(); ++i) {
    // With a fixed width the stretches between the buttons take up the slack; with 0 the buttons
    // share the row equally. On a 375-point screen three buttons of 100 fill 300 of the 345 points
    // inside the margins, and the two stretches split the other 45.
    if (fixedWidth > 0) {
      buttons[i]->setFixedWidth(qRound(fixedWidth));
      if (i > 0) row->addStretch(1);
      row->addWidget(buttons[i]);
    } else {
      row->addWidget(buttons[i], 1);
    }
  }
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(hairline);
  column->addLayout(row, 1);
  return bar;
}

// "评论" for none, else the count.
QString commentTitle(qint64 commentNum) {
  return commentNum == 0 ? QStringLiteral("评论") : QString::number(commentNum);
}
}  // namespace

DynamicActionBarsView::DynamicActionBarsView(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  const QString comment = QStringLiteral("dynamic_comment.png");
  const QString share = QStringLiteral("dynamic_share.png");
  commentButton_ = actionBarButton(comment, QStringLiteral("评论"));
  shareButton_ = actionBarButton(share, QStringLiteral("分享"));
  rewardCommentButton_ = actionBarButton(comment, QStringLiteral("评论"));
  rewardShareButton_ = actionBarButton(share, QStringLiteral("分享"));
  rewardButton_ = actionBarButton(QStringLiteral("dynamic_reward_n.png"), QStringLiteral("打赏"));

  // Worked out once, at construction. The unrounded value is kept for the accessor while the bar
  // rounds it: a 400-point screen gives 108.33 here and buttons 108 wide.
  commentButtonWidth_ = (DeviceProfile::current().screenWidth() - 75) / 3.0;
  commentAndShareView_ = actionBar({commentButton_, shareButton_}, 0);
  rewardView_ = actionBar({rewardCommentButton_, rewardShareButton_, rewardButton_}, commentButtonWidth_);
  auto* stack = new QStackedLayout(this);
  // StackAll lays both bars over the same area and leaves their visibility alone, so the second
  // one must be hidden by hand below to match mode 0.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(commentAndShareView_);
  stack->addWidget(rewardView_);
  rewardView_->setHidden(true);
}

void DynamicActionBarsView::showBarForMode(int mode) {
  // Without this check a mode such as 2 would satisfy both tests below and hide both bars.
  if (mode != 0 && mode != 1) return;
  commentAndShareView_->setHidden(mode != 0);
  rewardView_->setHidden(mode != 1);
}

void DynamicActionBarsView::applyViewModel(const DynamicDetailedlyViewModel& viewModel) {
  const QString comments = commentTitle(viewModel.commentNum());
  for (Button* button : {commentButton_, rewardCommentButton_}) {
    button->setTitle(comments);
    button->setTitle(comments, ControlStateHighlighted);
  }

  const std::shared_ptr<Posts>& posts = viewModel.posts();
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  // With nobody logged in, or no post, the button keeps its untipped look.
  const bool tipped = user && posts && user->tipPosts().contains(posts->postsId());
  const QPixmap image = Image::imageNamed(tipped ? QStringLiteral("dynamic_reward_h.png") : QStringLiteral("dynamic_reward_n.png"));
  const QColor color = tipped ? kRewardedTitleColor : kRewardTitleColor;
  // A missing post or tip record counts as no tippers, so the title falls back to "打赏"; 12 tippers
  // show as "12".
  const qint64 tippers = posts && posts->tipInfo() ? posts->tipInfo()->tipPeopleTotal() : 0;
  const QString title = tippers < 1 ? QStringLiteral("打赏") : QString::number(tippers);
  for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted)}) {
    rewardButton_->setImage(image, state);
    rewardButton_->setTitleColor(color, state);
    rewardButton_->setTitle(title, state);
  }
}

// An empty refusal means the tip may go ahead, and a row without a post is not refused either. A
// refusal puts up a toast as a side effect, so call this in answer to a tap and not merely to
// query the state.
bool DynamicActionBarsView::refusesReward(const DynamicDetailedlyViewModel& viewModel) {
  const std::shared_ptr<Posts>& posts = viewModel.posts();
  const QString refusal = posts ? TipRoad::refusalOfTipping(*posts) : QString();
  if (refusal.isEmpty()) return false;
  SimpleToast::showWithText(refusal, TipRoad::kToastDuration);
  return true;
}
