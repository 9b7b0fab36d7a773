#pragma once

#include "CoreLib/ViewModels/MineCellTypeEnum.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class AboutViewController;
class ActionSheet;
class LineTypeTableViewCell;
class LoginTableViewCell;
class LogoutTableViewCell;
class MineViewModel;
class NoneLineTypeTableViewCell;
class TableView;
class UserBasicInfoTableViewCell;

// The Me tab ("MineActivity", the fourth tab): one table whose rows the view model works out from
// who is logged in: a login row or the user header, the menu rows and the logout row. The table
// reloads by itself on every new row list, on both unread counts of the heartbeat and on
// "UserInfoUpdate", so rows, texts and the unread dot follow login, logout and refreshes.
class MineViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  // The table scrolls only on screens shorter than this.
  static constexpr int kScrollingScreenHeight = 568;
  static constexpr auto kInviteTitle = "邀请澜星一同玩耍";
  static constexpr auto kLogoutSheetTitle = "确认要退出当前账号吗?";

  explicit MineViewController(QObject* parent = nullptr);

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  TableView* tableView() const { return tableView_; }
  MineViewModel* viewModel() const { return viewModel_; }
  AboutViewController* aboutViewController() const;
  // The cell of each kind the table was handed last.
  LoginTableViewCell* loginCell() const;
  UserBasicInfoTableViewCell* userBasicInfoCell() const;
  NoneLineTypeTableViewCell* noneLineTypeTableViewCell() const;
  LineTypeTableViewCell* lineTypeTableViewCell() const;
  LogoutTableViewCell* logoutCell() const;
  // The logout confirmation while it is up.
  ActionSheet* logoutSheet() const;

  // Row height by row code.
  static qreal heightForCellType(MineCellTypeEnum type);
  // Whether the message row shows its dot: a user is logged in and a count is above 0.
  static bool showsUnreadMessageSign(bool hasLoginUser, qint64 newNoticeNumber, qint64 newMessageNumber);

  void viewDidLoad() override;

  int numberOfSectionsInTableView(TableView* tableView) override;
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  // "UserInfoUpdate": the record's numbers changed; show them.
  void userInfoUpdateAction();

 private:
  TableViewCell* menuCell(TableView* tableView, const IndexPath& indexPath, MineCellTypeEnum type);
  void pushScreen(const QString& identifier);
  void presentScreen(const QString& identifier, bool animated);
  void presentWebPage(const QString& address, const QString& title);
  void presentLogoutSheet();

  TableView* tableView_ = nullptr;
  MineViewModel* viewModel_ = nullptr;
  QPointer<AboutViewController> aboutViewController_;
  QPointer<LoginTableViewCell> loginCell_;
  QPointer<UserBasicInfoTableViewCell> userBasicInfoCell_;
  QPointer<NoneLineTypeTableViewCell> noneLineTypeTableViewCell_;
  QPointer<LineTypeTableViewCell> lineTypeTableViewCell_;
  QPointer<LogoutTableViewCell> logoutCell_;
  QPointer<ActionSheet> logoutSheet_;
};
