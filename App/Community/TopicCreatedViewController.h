#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class Button;
class NavigationBar;
class NavigationItem;
class ProgressHUD;
class TableView;
class TopicCreatedDetailsTableViewCell;
class TopicCreatedIconTableViewCell;
class TopicCreatedViewModel;

// The create-topic form ("TopicCreatedActivity", "创建话题"), presented from the tab root behind the
// login gate, with the searched keyword as the proposed name (setTopicTitle; cleaned as typing
// would: no spaces or line breaks, at most 30 characters). Three rows: the icon, picked from the
// photos and uploaded at once while it is revealed from the bottom up; the name (2 to 30
// characters); the introduction (2 to 50). "提交" is enabled while the icon is uploaded and both
// texts are long enough, and sends them with topic type 0; success says "话题提交成功" and closes.
// A new pick, or leaving the screen (the photo picker included), cancels the running upload, and
// only the answer of the latest pick is ever applied. Closing with anything entered asks
// "话题尚未创建，确定要退出吗?" first.
class TopicCreatedViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static inline const QString kPageViewFormat = QStringLiteral("创建话题页_%1");
  static inline const QString kLeaveQuestion = QStringLiteral("话题尚未创建，确定要退出吗?");
  static inline const QString kSubmittedText = QStringLiteral("话题提交成功");
  static constexpr double kSendToastSeconds = 3;
  static constexpr double kUploadToastSeconds = 2;
  enum Row { RowIcon = 0, RowName = 1, RowIntro = 2 };

  explicit TopicCreatedViewController(QObject* parent = nullptr);
  ~TopicCreatedViewController() override;

  // The proposed name, shown in the name row.
  QString topicTitle() const { return topicTitle_; }
  void setTopicTitle(QString title);

  TableView* tableView() const { return tableView_; }
  NavigationBar* navigationBar() const { return navigationBar_; }
  // The form's own bar item (it is presented without a navigation controller).
  NavigationItem* screenNavigationItem() const { return navigationItem_; }
  Button* rightBarButton() const { return rightBarButton_; }
  Button* closeButton() const { return closeButton_; }
  TopicCreatedIconTableViewCell* topicCreatedIconTableViewCell() const { return topicCreatedIconTableViewCell_; }
  TopicCreatedDetailsTableViewCell* nameCell() const { return nameCell_; }
  TopicCreatedDetailsTableViewCell* introCell() const { return introCell_; }
  ProgressHUD* hud() const { return hud_; }
  TopicCreatedViewModel* viewModel() const { return viewModel_; }
  const NetRequestHandle& uploadTopicIconRequestHandle() const { return uploadTopicIconRequestHandle_; }

  // The close button and Esc: closes at once while the form is empty, else asks kLeaveQuestion
  // ("取消" stays, "确认" closes).
  void goBackAction() override;

  // What the photo picker hands back: the first photo becomes the icon.
  void didPickPhotos(const QList<std::shared_ptr<LocalPhoto>>& photos);
  // The prepared icon of a pick (the square shown, the file sent), on the main thread.
  void iconPrepared(int pick, const QImage& square, const QString& filePath, const QString& errorMessage);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void buildNavigationBar();
  TopicCreatedDetailsTableViewCell* makeDetailsCell(const QString& title, int maxLength, const QString& placeholder);
  void openPhotoPicker();
  void cancelUpload();

  QString topicTitle_;
  NavigationBar* navigationBar_ = nullptr;
  NavigationItem* navigationItem_ = nullptr;
  TableView* tableView_ = nullptr;
  Button* rightBarButton_ = nullptr;
  Button* closeButton_ = nullptr;
  TopicCreatedIconTableViewCell* topicCreatedIconTableViewCell_ = nullptr;
  TopicCreatedDetailsTableViewCell* nameCell_ = nullptr;
  TopicCreatedDetailsTableViewCell* introCell_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  TopicCreatedViewModel* viewModel_ = nullptr;
  NetRequestHandle uploadTopicIconRequestHandle_;
  // Counts picks: the work and the upload of an earlier pick never land after a newer one.
  int pick_ = 0;
};
