/*
 * Shows a table of network interfaces and, for rows that have an action, sends one request with
 * fixed test data. A tap goes from the table delegate through kRows to a request method, which
 * builds a bean and passes it to send(). send() is the common road: it shows progress, logs the
 * answer and reports success or failure in a toast. The visible list is copied from kRows when the
 * view loads, so a row index means the same entry in both.
 */
#include "App/Shell/NetworkInterfaceTestActivity.h"

#include "App/Widgets/SimpleProgressBar.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <QHBoxLayout>

#include <array>

namespace {

// These helpers decode as Latin-1, so the constants must stay within that character set.
QString testPhone() { return QString::fromLatin1(NetworkInterfaceTestActivity::kTestPhone); }
QString testPassword() { return QString::fromLatin1(NetworkInterfaceTestActivity::kTestPassword); }
QString testVerificationCode() { return QString::fromLatin1(NetworkInterfaceTestActivity::kTestVerificationCode); }

// Ties a visible label to the member function its row runs. Keeping both in one entry means rows
// can be added or moved without touching the selection code.
struct InterfaceRow {
  const char* label;
  void (NetworkInterfaceTestActivity::*action)();  // null: the row does nothing
};

// The labels skip 5: that interface was taken off the screen.
const std::array<InterfaceRow, 15> kRows = {{
    {"1.获取短信验证码接口.", &NetworkInterfaceTestActivity::requestVerificationCode},
    {"2.注册", &NetworkInterfaceTestActivity::requestRegister},
    {"3.登录接口", &NetworkInterfaceTestActivity::requestLogin},
    {"4.密码重置接口", &NetworkInterfaceTestActivity::requestResetPassword},
    {"6.发表评论接口", nullptr},
    {"7.意见反馈接口", nullptr},
    {"8.首页接口", &NetworkInterfaceTestActivity::requestHomepage},
    {"9.新闻列表接口", nullptr},
    {"10.影像列表接口", nullptr},
    {"11.新闻详情接口", nullptr},
    {"12.影像详情接口", nullptr},
    {"13.评论列表接口", &NetworkInterfaceTestActivity::requestCommentList},
    {"14.行程列表接口", nullptr},
    {"15.编辑用户资料接口", nullptr},
    {"16.第三方用户登录接口", nullptr},
}};

// A plain row showing its label, as the table's default cell does.
class NetworkInterfaceTestCell : public TableViewCell {
 public:
  // The identifier given to the base class is the one the table registers and dequeues with, so
  // cells can be found again for reuse.
  NetworkInterfaceTestCell() : TableViewCell(QString::fromLatin1(NetworkInterfaceTestActivity::kCellIdentifier)) {
    textLabel = new Label;
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(15, 0, 15, 0);
    row->addWidget(textLabel);
  }
  Label* textLabel = nullptr;
};

}  // namespace

NetworkInterfaceTestActivity::NetworkInterfaceTestActivity(QObject* parent) : ViewController(parent) {}

void NetworkInterfaceTestActivity::viewDidLoad() {
  ViewController::viewDidLoad();
  // The labels hold Chinese text and need UTF-8 decoding; Latin-1 would garble them. The loop
  // appends, so running it twice would double the rows.
  for (const InterfaceRow& row : kRows) networkInterfaceList_ << QString::fromUtf8(row.label);
  tableView_ = new TableView(view());
  tableView_->registerClass(QString::fromLatin1(kCellIdentifier), [] { return new NetworkInterfaceTestCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  // Comes last because the reload needs the list filled, the cell class registered and the data
  // source set.
  tableView_->reloadData();
}

void NetworkInterfaceTestActivity::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  tableView_->setGeometry(view()->rect());
}

int NetworkInterfaceTestActivity::tableViewNumberOfRowsInSection(TableView*, int) {
  return int(networkInterfaceList_.size());
}

TableViewCell* NetworkInterfaceTestActivity::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                            const IndexPath& indexPath) {
  // The cast holds because the factory registered for this identifier creates this cell type and
  // no other.
  auto* cell = static_cast<NetworkInterfaceTestCell*>(
      tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(kCellIdentifier), indexPath));
  // value() returns an empty string for an index outside the list instead of failing.
  cell->textLabel->setText(networkInterfaceList_.value(indexPath.row));
  return cell;
}

void NetworkInterfaceTestActivity::tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // The index is the position in kRows, not the number in the label. The labels skip 5, so from
  // row 4 on the number is the index plus 2: row 6 is interface 8 and row 11 is interface 13.
  if (indexPath.row < 0 || indexPath.row >= int(kRows.size())) return;
  // Rows with a null action are listed but send nothing when tapped.
  if (const auto action = kRows[indexPath.row].action) (this->*action)();
}

// The screen tries the road only: its answers change nothing in the app, so a login here leaves
// whoever is logged in (or nobody) as they were.
NetRequestHandle NetworkInterfaceTestActivity::send(const NetRequestBeanPtr& bean, const QString& successText) {
  // None of the callbacks captures the screen, so they do not depend on it still being alive. The
  // success text is captured by value because the caller's string is usually a temporary.
  return SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithoutSideEffects(
      bean, [] { SimpleProgressBar::show(); },
      [successText](const SimpleNetworkEngineSingleton::NetRespondBeanPtr& respondDomainBean) {
        // A null answer is logged as an empty description, and the success toast is shown all the
        // same.
        Log::line(QStringLiteral("respondDomainBean = %1")
                      .arg(respondDomainBean ? respondDomainBean->description() : QString()));
        SimpleToast::showWithText(successText, kToastSeconds);
      },
      [](const ErrorBean& error) { SimpleToast::showWithText(error.localizedDescription(), kToastSeconds); },
      [] { SimpleProgressBar::dismiss(); });
}

void NetworkInterfaceTestActivity::requestVerificationCode() {
  send(std::make_shared<VerificationCodeNetRequestBean>(testPhone()), QStringLiteral("获取短信验证码成功."));
}

void NetworkInterfaceTestActivity::requestRegister() {
  // The arguments are phone, password and code. All three are QString, so a swapped order would
  // still compile; requestResetPassword() passes them in the same order.
  send(std::make_shared<RegisterNetRequestBean>(testPhone(), testPassword(), testVerificationCode()),
       QStringLiteral("注册成功."));
}

void NetworkInterfaceTestActivity::requestLogin() {
  // The one request whose handle is kept in a member; the other request methods drop what send()
  // returns. A second tap overwrites the stored handle.
  netRequestHandleForLogin_ =
      send(std::make_shared<LoginNetRequestBean>(testPhone(), testPassword()), QStringLiteral("登录成功."));
}

void NetworkInterfaceTestActivity::requestResetPassword() {
  send(std::make_shared<ResetPasswordNetRequestBean>(testPhone(), testPassword(), testVerificationCode()),
       QStringLiteral("重置密码成功."));
}

void NetworkInterfaceTestActivity::requestHomepage() {
  // The bean takes no arguments, so this request uses none of the test account data.
  send(std::make_shared<HomepageNetRequestBean>(), QStringLiteral("获取首页信息成功."));
}

// Anchored at "100", older items, and naming no post: the builder refuses it before anything is
// sent, and the failure toast says so.
void NetworkInterfaceTestActivity::requestCommentList() {
  send(std::make_shared<CommentListNetRequestBean>(QStringLiteral("100"), ListRequestDirectionEnumMore, nullptr),
       QStringLiteral("获取评论列表成功."));
}
