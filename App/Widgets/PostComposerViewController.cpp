/*
 * Holds the two ways a composer screen ends: sending the post, or closing it, with a question
 * first if there is work to lose. Both hold the screen weakly, because an answer may come after it
 * has gone; a finished send then still shows its toast but skips the steps that need the screen.
 */
#include "App/Widgets/PostComposerViewController.h"

#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"

PostComposerViewController::PostComposerViewController(QObject* parent) : ViewController(parent) {}

void PostComposerViewController::submitPost(const std::shared_ptr<SubmitPostsNetRequestBean>& bean,
                                          std::function<void()> whenSent) {
  QPointer<PostComposerViewController> self(this);
  SubmitPostsManage::sharedInstance().submitPosts(
      bean,
      [self] {
        if (self && self->hud_) self->hud_->show(true);
      },
      [self, whenSent = std::move(whenSent)](const std::shared_ptr<BaseModel>&) {
        SimpleToast::showWithText(QStringLiteral("已发送成功"), 3);
        if (!self) return;
        if (whenSent) whenSent();
        // Taken before the dismissal, which lets the screen go.
        const PublishPostsSuccesActionBlock succeeded = self->publishPostsSuccesActionBlock_;
        self->dismissViewControllerAnimated(true);
        if (succeeded) succeeded();
      },
      [self](const ErrorBean& error) {
        SimpleToast::showWithText(error.localizedDescription(), 3);
        if (self && error.errorCode() == ServerStatusEnumCloseComposer) self->dismissViewControllerAnimated(true);
      },
      [self] {
        if (self && self->hud_) self->hud_->hide(true);
      });
}

void PostComposerViewController::closeAskingFirst(bool hasWork, const QString& question,
                                                  std::function<void()> beforeClosing) {
  if (!hasWork) {
    // The qualified call bypasses a subclass's override. If that override is what called this
    // method, a virtual call would lead straight back here without end.
    ViewController::goBackAction();
    return;
  }
  QPointer<PostComposerViewController> self(this);
  Blocks::presentOnView(view(), question, QStringLiteral("取消"), QStringLiteral("退出"), {}, {},
                        [self, beforeClosing = std::move(beforeClosing)](ActionSheet*) {
                          // Runs even if the screen has gone by now, so the block must itself
                          // guard whatever it captures.
                          if (beforeClosing) beforeClosing();
                          if (self) self->ViewController::goBackAction();
                        },
                        {});
}
