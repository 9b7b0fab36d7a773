#pragma once

#include "App/Widgets/FeedViewController.h"
#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "Platform/UI/Button.h"

#include <QPointer>

#include <memory>

class LoadMoreFooter;
class RefreshHeader;
class TopicViewModel;

// One topic's posts ("TopicActivity"), pushed by every opener after it sets the topic's id, name and
// type; each may also change later: a new id loads that topic, a name becomes the title "#name#", a
// type picks the publish button's picture and composer. The pinned posts come first (TopicViewModel);
// every refresh and every further page asks for the pinned posts again. A list answer shows the rows
// or the empty view, stops the voice clip and shows the publish button; a failed one shows its text
// for 2 s and the retry view (also over rows), and hides the button; a failed pinned-posts answer
// only says so. The rows take no taps while a page of posts loads. The right bar button opens the
// topic's detail; the post actions are PostActions' (no topic button on a topic's own posts).
class TopicViewController : public FeedViewController {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;
  static constexpr int kDetailButtonSide = 18;
  static constexpr int kPublishButtonSize = 50;
  static constexpr int kPublishButtonBottom = 24;
  static constexpr int kPublishButtonRight = 15;

  explicit TopicViewController(QObject* parent = nullptr);
  ~TopicViewController() override;

  QString topicPostsID() const { return topicPostsID_; }
  void setTopicPostsID(QString topicPostsID);
  QString topicPostsName() const { return topicPostsName_; }
  void setTopicPostsName(QString topicPostsName);
  // A TopicTypeEnum value.
  qint64 topicType() const { return topicType_; }
  void setTopicType(qint64 topicType);

  // The publish button's picture for a topic type: "publish_posts_n.png" for text topics (1, 2),
  // "publish_voice.png" for voice topics (3); empty for any other type (the picture stays).
  static QString publishImageNameForTopicType(qint64 topicType);

  DetailViewController* pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts, bool showCommentView);

  QWidget* contentView() const { return feedContentView(); }
  Button* publishPostsButton() const { return publishPostsButton_.data(); }
  Button* topicDetailButton() const { return topicDetailButton_.data(); }
  RefreshHeader* refreshHeader() const { return refreshHeader_; }
  LoadMoreFooter* loadMoreFooter() const { return loadMoreFooter_; }
  TopicViewModel* viewModel() const { return viewModel_; }
  // The rows shown, each made when first asked for; empty before the view loads.
  DynamicDetailedlyViewModelList topicList() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  DynamicDetailedlyViewModelList feedRows() const override { return topicList(); }
  DetailViewController* openDetail(const PostActions::Item& item, bool showCommentView) override;
  RefreshHeader* feedRefreshHeader() const override { return refreshHeader_; }
  void placePublishButton() override;
  void postTipped() override;

 private:
  void setUpDetailButton();
  void subscribeToAnswers();
  // The topic's posts in `direction`, then its pinned posts.
  void requestPage(ListRequestDirectionEnum direction);
  void endRefreshing();
  void reloadRows();
  void applyTopicPostsID();
  void applyTopicPostsName();
  void applyTopicType();
  void presentComposer();

  QString topicPostsID_;
  QString topicPostsName_;
  qint64 topicType_ = 0;

  QPointer<Button> publishPostsButton_;
  QPointer<Button> topicDetailButton_;
  RefreshHeader* refreshHeader_ = nullptr;
  LoadMoreFooter* loadMoreFooter_ = nullptr;
  TopicViewModel* viewModel_ = nullptr;
};
