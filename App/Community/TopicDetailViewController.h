#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class ApplyTopicMasterTableViewCell;
class Button;
class PreloadViewController;
class ProgressHUD;
class TableView;
class Topic;
class TopicDetailTableViewCell;
class TopicDetailViewModel;

// One topic's detail ("TopicDetailActivity", "话题详情"), pushed by the topic's feed after it sets
// topicID: the topic (icon, name, publisher, introduction), the row inviting the user to apply as
// the topic's master (who created it and when; a tap opens the application page), the follow button
// under the table and the share button in the bar. Following needs no question; unfollowing asks
// "是否要取消关注当前话题?" first; both go through the login gate. The share button and the follow
// button wait for the topic: until the detail has answered they are disabled and do nothing.
class TopicDetailViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("话题详情");
  static inline const QString kUnfollowQuestion = QStringLiteral("是否要取消关注当前话题?");
  // The room under the table where the follow button sits, by the topic's type.
  static constexpr int kFollowBarHeight = 61;
  static constexpr double kToastDuration = 2.0;

  // How the follow button looks for a follow state.
  struct FollowButtonStyle {
    QColor background;
    QString title;
    QString image;  // empty: no image
    QColor titleColor;
  };
  static FollowButtonStyle followButtonStyle(bool isFollowed);
  // The table's distance from the view's bottom for a topic type; nothing for a type that keeps it.
  static std::optional<int> tableViewToBottomForTopicType(int topicType);

  explicit TopicDetailViewController(QObject* parent = nullptr);
  ~TopicDetailViewController() override;

  QString topicID() const { return topicID_; }
  // A non-empty id (set after the view loaded too) asks for that topic's detail.
  void setTopicID(QString topicID);

  TableView* tableView() const { return tableView_; }
  Button* followButton() const { return followButton_; }
  Button* shareButton() const { return shareButton_; }
  int m_tableViewToBottomConstraintLayout() const { return m_tableViewToBottomConstraintLayout_; }
  // The cells last made for rows 0 and 1; null until made and once gone.
  TopicDetailTableViewCell* topicDetailTableViewCell() const;
  ApplyTopicMasterTableViewCell* applyTopicMasterTableViewCell() const;
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  ProgressHUD* hud() const { return hud_; }
  TopicDetailViewModel* viewModel() const { return viewModel_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void requestDetail();
  void styleFollowButton(bool isFollowed);
  void followTapped();
  void share();
  void topicDidLoad();

  QString topicID_;
  TableView* tableView_ = nullptr;
  Button* followButton_ = nullptr;
  Button* shareButton_ = nullptr;
  int m_tableViewToBottomConstraintLayout_ = kFollowBarHeight;
  QPointer<TopicDetailTableViewCell> topicDetailTableViewCell_;
  QPointer<ApplyTopicMasterTableViewCell> applyTopicMasterTableViewCell_;
  PreloadViewController* preloadViewController_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  TopicDetailViewModel* viewModel_ = nullptr;
};
