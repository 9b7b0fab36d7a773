#pragma once

#include "App/Community/PublishPostsViewModel.h"
#include "App/Media/PublishPicturesController.h"
#include "App/Widgets/PostComposerViewController.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/TextViewDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>

class ErrorBean;
class LayoutConstant;
class NavigationItem;
class SubmitPostsNetRequestBean;

// The modal screen on which a fan writes a text-and-picture post (storyboard "Main",
// "PublishPostsActivity"): a text, up to nine pictures, one topic and, where the opener shows the
// switch, a mirror of the post on the fan's Sina Weibo. Openers set the topic row's mode, the topic
// type, the switch and, for a fixed or hidden row, the topic, present it animated and refresh their
// list in publishPostsSuccesActionBlock.
//
// "发布" is enabled while a topic is named and there is a text of 2 or more characters (trimmed) or a
// picture. Sending goes through the post submitter: a success closes the screen, a refusal or failure
// says why and keeps everything, status 300009 says why and closes. The post is mirrored to Weibo
// only once the submission succeeded, so a post the app or the server turned down never reaches
// Weibo. Closing with anything typed or picked asks first. The topic row rides on the keyboard.
class PublishPostsViewController : public PostComposerViewController, public TextViewDelegate {
  Q_OBJECT
 public:
  // Queues a successfully sent post on the Weibo mirror: the bean, the Weibo token, the app key.
  using WeiboMirrorBlock = std::function<void(const std::shared_ptr<SubmitPostsNetRequestBean>&, const QString&,
                                              const QString&)>;

  static inline const QString kPageViewFormat = QStringLiteral("发表帖子页_%1");
  static inline const QString kCloseQuestion = QStringLiteral("有修改内容,是否要直接退出");

  explicit PublishPostsViewController(QObject* parent = nullptr);
  ~PublishPostsViewController() override;

  // ---- set by the opener (with the topic and the block of PostComposerViewController) ----
  qint64 topicTypeEnum() const { return topicTypeEnum_; }
  void setTopicTypeEnum(qint64 topicTypeEnum) { topicTypeEnum_ = topicTypeEnum; }
  bool showSyncWeibo() const { return showSyncWeibo_.get(); }
  void setShowSyncWeibo(bool show) { showSyncWeibo_.set(show); }
  // The app's Weibo mirror unless replaced.
  void setWeiboMirrorBlock(WeiboMirrorBlock block) { weiboMirrorBlock_ = std::move(block); }

  // ---- the screen's parts (built when the view loads) ----
  PublishPostsViewModel& viewModel() { return viewModel_; }
  QList<std::shared_ptr<LocalPhoto>> originalImages() const;
  PublishPicturesController* pictures() const { return pictures_; }
  NavigationBar* navigationBar() const { return navigationBar_; }
  NavigationItem* screenNavigationItem() const { return navigationItem_; }
  Button* rightBarButton() const { return rightBarButton_; }
  Button* closeButton() const { return closeButton_; }
  Button* topicButton() const { return topicButton_; }
  QWidget* topicLineView() const { return topicLineView_; }
  LayoutConstant* topicButtonToBottomLayout() const { return topicButtonToBottomLayout_; }
  NMJSTextView* inputTextView() const { return inputTextView_; }
  PublishPicturesGridView* collectionView() const { return collectionView_; }
  Button* syncWeiboButton() const { return syncWeiboButton_; }
  bool wasKeyboardManagerEnabled() const { return wasKeyboardManagerEnabled_; }

  // The close button and Esc: closes at once when nothing was typed or picked, else asks
  // kCloseQuestion ("取消" keeps everything, "退出" closes).
  void goBackAction() override;

  // The return key closes the keyboard instead of starting a new line.
  bool textViewShouldChangeTextInRange(TextView* textView, TextRange range, const QString& text) override;
  void textViewDidChange(TextView* textView) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;

 private:
  void buildNavigationBar();
  void buildContent();
  void applyTopicTitleEnum(quint64 topicTitleEnum);
  void applyTopicName(const QString& topicName);
  void setTopicTitleColor(const QColor& color);
  void updatePostSignal();

  void sendPosts();
  void syncWeibo();
  void openTopicPicker();
  void mirrorToWeibo(const std::shared_ptr<SubmitPostsNetRequestBean>& bean);

  qint64 topicTypeEnum_ = TopicTypeEnumTextAndPicture;
  Observable<bool> showSyncWeibo_{false};
  WeiboMirrorBlock weiboMirrorBlock_;

  PublishPostsViewModel viewModel_;
  Observable<bool> validInputTextSignal_{false};
  Observable<bool> validInputImageSignal_{false};
  Observable<bool> validInputTopicNameSignal_{false};
  Observable<bool> postSignal_{false};
  bool wasKeyboardManagerEnabled_ = true;

  QPointer<NavigationBar> navigationBar_;
  NavigationItem* navigationItem_ = nullptr;
  QPointer<Button> rightBarButton_;
  QPointer<Button> closeButton_;
  QPointer<Button> topicButton_;
  QPointer<QWidget> topicLineView_;
  LayoutConstant* topicButtonToBottomLayout_ = nullptr;
  QPointer<NMJSTextView> inputTextView_;
  QPointer<PublishPicturesGridView> collectionView_;
  QPointer<Button> syncWeiboButton_;
  QPointer<PublishPicturesController> pictures_;
};
