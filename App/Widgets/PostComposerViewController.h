#pragma once

#include "App/Media/TopicTitleEnum.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class SubmitPostsNetRequestBean;

// What the post composers (the text-and-picture one and the voice one) share: the topic the opener
// names, the opener's block for a post sent, the progress HUD, and the two steps that end the screen.
// Sending goes through the post submitter under the HUD: a success says so, closes the screen and
// then runs the opener's block; a refusal or failure says why and keeps everything, except status
// 300009, which also closes. Closing with work on the screen asks first ("取消" stays, "退出" closes).
class PostComposerViewController : public ViewController {
  Q_OBJECT
 public:
  using PublishPostsSuccesActionBlock = std::function<void()>;

  // The topic button's title before a topic is picked: what tells the fan it can be tapped.
  static inline const QString kNoTopicTitle = QStringLiteral("#选择话题#");

  // ---- set by the opener ----
  QString topicId() const { return topicId_; }
  void setTopicId(QString topicId) { topicId_ = std::move(topicId); }
  // Shown on the topic button as "#name#"; an empty name changes nothing.
  QString topicName() const { return topicName_.get(); }
  void setTopicName(QString topicName) { topicName_.set(std::move(topicName)); }
  // A TopicTitleEnum; values outside it leave the topic row as it is.
  quint64 topicTitleEnum() const { return topicTitleEnum_.get(); }
  void setTopicTitleEnum(quint64 topicTitleEnum) { topicTitleEnum_.set(topicTitleEnum); }
  // Read only after a successful send (the openers refresh their list with it), so it may be set late.
  void setPublishPostsSuccesActionBlock(PublishPostsSuccesActionBlock block) {
    publishPostsSuccesActionBlock_ = std::move(block);
  }

  ProgressHUD* hud() const { return hud_; }

 protected:
  explicit PostComposerViewController(QObject* parent);

  // Sends `bean`; `whenSent` runs on success, while the screen is still there, before it closes.
  void submitPost(const std::shared_ptr<SubmitPostsNetRequestBean>& bean, std::function<void()> whenSent = {});
  // Closes at once without `hasWork`, else asks `question` first; `beforeClosing` runs when the
  // answer is "退出".
  void closeAskingFirst(bool hasWork, const QString& question, std::function<void()> beforeClosing = {});

  QString topicId_;
  Observable<QString> topicName_;
  Observable<quint64> topicTitleEnum_{TopicTitleEnumSelectable};
  QPointer<ProgressHUD> hud_;

 private:
  PublishPostsSuccesActionBlock publishPostsSuccesActionBlock_;
};
