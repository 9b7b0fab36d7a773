#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QStringList>

class TableView;

// A developer's screen ("NetworkInterfaceTestActivity") for firing single server requests by
// hand: each row names an interface, and a tap sends it with fixed test values, shows the app's
// progress bar while it runs and answers with a toast. Nothing in the app opens it; a developer
// instantiates it by its identifier. A login here only logs the answer and never logs anybody in.
class NetworkInterfaceTestActivity : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr auto kCellIdentifier = "NetwrokInterfaceTestCell";
  // The test account.
  static constexpr auto kTestPhone = "15937264159";
  static constexpr auto kTestPassword = "907158";
  static constexpr auto kTestVerificationCode = "694027";
  // How long each answer's toast stays, in seconds.
  static constexpr double kToastSeconds = 1.0;

  explicit NetworkInterfaceTestActivity(QObject* parent = nullptr);

  QStringList networkInterfaceList() const { return networkInterfaceList_; }
  // The handle of the last login request; the other rows drop theirs.
  NetRequestHandle netRequestHandleForLogin() const { return netRequestHandleForLogin_; }
  TableView* tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  // The rows' requests.
  void requestVerificationCode();
  void requestRegister();
  void requestLogin();
  void requestResetPassword();
  void requestHomepage();
  void requestCommentList();

 private:
  // Sends through the engine with the four blocks. They touch only app-wide things (the log, the
  // toast, the counted progress bar), so an answer that comes after the screen left is harmless,
  // and the end block always balances the progress bar's show.
  static NetRequestHandle send(const NetRequestBeanPtr& bean, const QString& successText);

  QStringList networkInterfaceList_;
  NetRequestHandle netRequestHandleForLogin_;
  TableView* tableView_ = nullptr;
};
