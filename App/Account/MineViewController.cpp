/*
 * Builds the Me tab's table from the view model's list of row codes: the length of the list is the
 * row count, and the code at an index decides the cell, its height and what a tap does.
 * viewDidLoad creates the view model, then the table and its cell classes, and last the observers,
 * whose only work is to reload. Every reload reads the session and the heartbeat counts afresh, so
 * no row state is kept here. Taps on codes from login to feedback are handed to UserPermissions
 * together with an action, while the remaining rows act directly.
 */
#include "App/Account/MineViewController.h"

#include "App/Account/LineTypeTableViewCell.h"
#include "App/Account/LoginTableViewCell.h"
#include "App/Account/LogoutTableViewCell.h"
#include "App/Account/NoneLineTypeTableViewCell.h"
#include "App/Account/UserBasicInfoTableViewCell.h"
#include "App/Shell/AboutViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/UserPermissions.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QPointer>

namespace {
// Whether a menu row shows its separator line.
enum class MenuLine { Shown, Hidden, HiddenForGuests, AsTheCellHasIt };

// The fixed content of one menu row. The title is read as UTF-8 and the icon name as Latin-1, so
// an icon name has to stay plain Latin-1.
struct MenuRow {
  MineCellTypeEnum type;
  const char* title;
  const char* icon;
  MenuLine line;
};

// Looked up by code, so the order here does not set the order on screen; that comes from the view
// model's list. The login, header and logout rows are absent because they have cell classes of
// their own. A new menu code needs an entry here, or menuCell gives no cell for it.
constexpr MenuRow kMenuRows[] = {
    {MineCellTypeEnumQuestion, "继续答题", "mine_question.png", MenuLine::Shown},
    {MineCellTypeEnumNameplate, "专属铭牌", "mine_nameplate.png", MenuLine::Shown},
    {MineCellTypeEnumMessage, "消息中心", "mine_message_n.png", MenuLine::Shown},
    {MineCellTypeEnumFollowed, "我的关注", "mine_followed.png", MenuLine::AsTheCellHasIt},
    {MineCellTypeEnumFeedback, "意见反馈", "mine_feedback.png", MenuLine::Shown},
    {MineCellTypeEnumAbout, "关于", "mine_about.png", MenuLine::Shown},
    // Last row for a guest; an ordinary user has the invitation row below it.
    {MineCellTypeEnumGuide, "穆星遥攻略", "mine_guide.png", MenuLine::HiddenForGuests},
    {MineCellTypeEnumInvite, "邀请澜星", "mine_invite.png", MenuLine::Hidden},
};

// Linear search that answers nullptr for a code without an entry, which menuCell logs. The pointer
// refers to the constant table and stays valid for the whole run.
const MenuRow* menuRow(MineCellTypeEnum type) {
  for (const MenuRow& row : kMenuRows)
    if (row.type == type) return &row;
  return nullptr;
}

// A range test on the enum's numeric order, so that order matters: a code added between login and
// feedback becomes gated without any change here. A row handled by the second switch of
// tableViewDidSelectRowAtIndexPath must lie outside this range, or its case is not reached.
bool isGated(MineCellTypeEnum type) { return type >= MineCellTypeEnumLogin && type <= MineCellTypeEnumFeedback; }
}  // namespace

MineViewController::MineViewController(QObject* parent) : ViewController(parent) {}

// These getters are defined here because turning a QPointer into a plain pointer needs the
// complete class, and the header only declares the names. Each answers null before its object is
// first made and again once that object has been destroyed.
AboutViewController* MineViewController::aboutViewController() const { return aboutViewController_; }
LoginTableViewCell* MineViewController::loginCell() const { return loginCell_; }
UserBasicInfoTableViewCell* MineViewController::userBasicInfoCell() const { return userBasicInfoCell_; }
NoneLineTypeTableViewCell* MineViewController::noneLineTypeTableViewCell() const { return noneLineTypeTableViewCell_; }
LineTypeTableViewCell* MineViewController::lineTypeTableViewCell() const { return lineTypeTableViewCell_; }
LogoutTableViewCell* MineViewController::logoutCell() const { return logoutCell_; }
ActionSheet* MineViewController::logoutSheet() const { return logoutSheet_; }

// Must agree with the cell that tableViewCellForRowAtIndexPath picks for the same code. The
// followed row is the one menu row with its own cell class and takes 55 points; the other menu
// rows, and a code without a case here, take 45.
qreal MineViewController::heightForCellType(MineCellTypeEnum type) {
  switch (type) {
    case MineCellTypeEnumLogin: return 102;
    case MineCellTypeEnumUserBasicInfo: return 138;
    case MineCellTypeEnumFollowed:
    case MineCellTypeEnumLogout: return 55;
    default: return 45;
  }
}

// Either count is enough: a logged-in user with 0 notices and 2 messages gives true. Without a
// user the result is false even for 3 notices, so counts left from an earlier session light
// nothing.
bool MineViewController::showsUnreadMessageSign(bool hasLoginUser, qint64 newNoticeNumber, qint64 newMessageNumber) {
  return hasLoginUser && (newNoticeNumber > 0 || newMessageNumber > 0);
}

void MineViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Without a navigation controller the title colour is left alone and the rest of the screen is
  // still built.
  if (NavigationController* navigation = navigationController()) {
    TextAttributes white;
    white.foregroundColor = Qt::white;
    // The white is merged into the bar's present title attributes, so that others already set
    // there, such as a font, are not dropped.
    navigation->navigationBar()->setTitleTextAttributes(
        navigation->navigationBar()->titleTextAttributes().mergedWith(white));
  }
  View::setBackgroundColor(view(), QColor(0xF2, 0xF4, 0xF7));

  // Has to exist before the table gets its data source, because the height, cell and tap methods
  // use it without a null check. Only the row count copes with its absence.
  viewModel_ = new MineViewModel(this);

  tableView_ = new TableView(view());
  View::pinToSuperviewEdges(tableView_);
  // Each identifier is tied to the class that the dequeue code later casts to with an unchecked
  // static_cast. Registering another class under one of these identifiers would make that cast
  // invalid. The registrations come before the data source is set and before the first reload asks
  // for cells.
  tableView_->registerClass(QString::fromLatin1(LoginTableViewCell::kIdentifier), [] { return new LoginTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(UserBasicInfoTableViewCell::kIdentifier),
                            [] { return new UserBasicInfoTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(NoneLineTypeTableViewCell::kIdentifier),
                            [] { return new NoneLineTypeTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(LogoutTableViewCell::kIdentifier), [] { return new LogoutTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(LineTypeTableViewCell::kIdentifier),
                            [] { return new LineTypeTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // Kept by this screen (its QObject parent), so it is pushed again on every tap of the row.
  aboutViewController_ = qobject_cast<AboutViewController*>(
      MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("AboutActivity")));
  // The cast gives null when the storyboard has no such screen or one of another class; a tap on
  // the About row then does nothing.
  if (aboutViewController_) aboutViewController_->setParent(this);

  // The comparison is strict and made once, at load: a screen 480 high scrolls, one exactly 568
  // high does not.
  tableView_->setScrollEnabled(DeviceProfile::current().screenHeight() < kScrollingScreenHeight);

  // Each observation also reloads once at once.
  viewModel_->cellTypesObservable().observe(this, [this](const MineViewModel::CellTypes&) { tableView_->reloadData(); });
  // The values passed to the observers are ignored. A reload sends the message row through
  // menuCell again, which reads both counts from the heartbeat, so a change of either one is
  // enough to bring the dot up to date.
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  heartbeat.newMessageNumberObservable().observe(this, [this](qint64) { tableView_->reloadData(); });
  heartbeat.newNoticeNumberObservable().observe(this, [this](qint64) { tableView_->reloadData(); });

  NotificationCenter::defaultCenter().addObserver(this, notificationNameForEnum(NotificationNameEnumUserInfoUpdate),
                                                  nullptr, [this](const Notification&) { userInfoUpdateAction(); });
}

void MineViewController::userInfoUpdateAction() {
  // The method is public and may be called before viewDidLoad has made the table, hence the check.
  if (tableView_) tableView_->reloadData();
}

int MineViewController::numberOfSectionsInTableView(TableView*) { return 1; }

int MineViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // Answers 0 rows until viewDidLoad has made the view model, so no other row method is asked for
  // an index before then.
  return viewModel_ ? int(viewModel_->cellTypes().size()) : 0;
}

qreal MineViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // An index outside the list falls back to the About code and so to 45 points, where at() would
  // require a valid index.
  return heightForCellType(viewModel_->cellTypes().value(indexPath.row, MineCellTypeEnumAbout));
}

TableViewCell* MineViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The list is held in a local, so the bounds check and the read below it see the same rows. A
  // stale index gives no cell.
  const MineViewModel::CellTypes types = viewModel_->cellTypes();
  if (indexPath.row < 0 || indexPath.row >= types.size()) return nullptr;
  const MineCellTypeEnum type = types.at(indexPath.row);
  switch (type) {
    case MineCellTypeEnumLogin:
      loginCell_ = static_cast<LoginTableViewCell*>(
          tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(LoginTableViewCell::kIdentifier), indexPath));
      return loginCell_;
    case MineCellTypeEnumLogout:
      logoutCell_ = static_cast<LogoutTableViewCell*>(
          tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(LogoutTableViewCell::kIdentifier), indexPath));
      return logoutCell_;
    // The header cell gets the current user record each time the table asks for it, which is why a
    // plain reload is enough to show changed numbers.
    case MineCellTypeEnumUserBasicInfo: {
      auto* cell = static_cast<UserBasicInfoTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
          QString::fromLatin1(UserBasicInfoTableViewCell::kIdentifier), indexPath));
      userBasicInfoCell_ = cell;
      cell->setLoginNetRespondBean(LoginManager::sharedInstance().latestLoginNetRespondBean());
      // The block is stored in the cell and could be called after this screen is gone, so it holds
      // a guarded pointer that turns null. It leads to the profile editing screen, whereas
      // selecting the row itself opens the credits screen.
      QPointer<MineViewController> self(this);
      cell->setAvatarTapActionBlock([self] {
        if (self) self->pushScreen(QStringLiteral("MineModifyActivity"));
      });
      return cell;
    }
    default:
      return menuCell(tableView, indexPath, type);
  }
}

// Fills a menu row from its kMenuRows entry. Cells are reused, so the title, icon and unread dot
// are set on every call; whatever a branch leaves unset keeps the value of the row the cell served
// before.
TableViewCell* MineViewController::menuCell(TableView* tableView, const IndexPath& indexPath, MineCellTypeEnum type) {
  const MenuRow* row = menuRow(type);
  if (!row) {
    Log::line(QStringLiteral("MineViewController: no row for code %1").arg(int(type)));
    return nullptr;
  }
  MineMenuTableViewCell* cell = nullptr;
  // Only the followed row uses the other cell class. Both classes are handled through their shared
  // base from here on, so the code below needs no further distinction.
  if (type == MineCellTypeEnumFollowed) {
    lineTypeTableViewCell_ = static_cast<LineTypeTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(LineTypeTableViewCell::kIdentifier), indexPath));
    cell = lineTypeTableViewCell_;
  } else {
    noneLineTypeTableViewCell_ = static_cast<NoneLineTypeTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
        QString::fromLatin1(NoneLineTypeTableViewCell::kIdentifier), indexPath));
    cell = noneLineTypeTableViewCell_;
  }
  cell->titleLabel()->setText(QString::fromUtf8(row->title));
  cell->iconImage()->setImage(Image::imageNamed(QString::fromLatin1(row->icon)));
  LoginManager& session = LoginManager::sharedInstance();
  // Shown and Hidden both set the visibility outright, because a reused cell may bring the
  // opposite state from another row.
  switch (row->line) {
    case MenuLine::Shown: cell->lineView()->setVisible(true); break;
    case MenuLine::Hidden: cell->lineView()->setVisible(false); break;
    case MenuLine::HiddenForGuests: {
      const int userType = session.userTypeEnum();
      // A user whose profile is incomplete counts as a guest here, just like nobody logged in:
      // both hide the line, and any other user type shows it.
      cell->lineView()->setVisible(userType != UserTypeEnumNone && userType != UserTypeEnumProfileIncomplete);
      break;
    }
    case MenuLine::AsTheCellHasIt: break;
  }
  // Starts as false and is passed on for every menu row, not just the message row. Otherwise a
  // cell that last showed the message row with its dot could carry the dot over to, say, the
  // feedback row.
  bool unread = false;
  if (type == MineCellTypeEnumMessage) {
    const HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
    unread = showsUnreadMessageSign(session.latestLoginNetRespondBean() != nullptr, heartbeat.newNoticeNumber(),
                                    heartbeat.newMessageNumber());
  }
  cell->setShowUnreadMessageSign(unread);
  return cell;
}

void MineViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Done before any early return, so the row does not stay highlighted whatever the tap leads to.
  tableView->deselectRowAtIndexPath(indexPath, true);
  const MineViewModel::CellTypes types = viewModel_->cellTypes();
  if (indexPath.row < 0 || indexPath.row >= types.size()) return;
  const MineCellTypeEnum type = types.at(indexPath.row);

  if (isGated(type)) {
    // The actions capture a guarded pointer instead of `this`, so running one after the screen has
    // been destroyed does nothing.
    QPointer<MineViewController> self(this);
    std::function<void()> action;
    switch (type) {
      case MineCellTypeEnumUserBasicInfo:
        action = [self] { if (self) self->pushScreen(QStringLiteral("CreditsSpecificationActivity")); };
        break;
      case MineCellTypeEnumQuestion:
        action = [self] { if (self) self->presentScreen(QStringLiteral("QuestionActivity"), false); };
        break;
      case MineCellTypeEnumNameplate:
        action = [self] { if (self) self->presentScreen(QStringLiteral("NameplateActivity"), true); };
        break;
      case MineCellTypeEnumMessage:
        action = [self] { if (self) self->pushScreen(QStringLiteral("MessageActivity")); };
        break;
      case MineCellTypeEnumFollowed:
        action = [self] { if (self) self->pushScreen(QStringLiteral("TopicFollowedListActivity")); };
        break;
      case MineCellTypeEnumFeedback:
        action = [self] { if (self) self->pushScreen(QStringLiteral("FeedbackActivity")); };
        break;
      default:
        // The login row: only the gate's own screens appear.
        action = [] {};
        break;
    }
    UserPermissions gate;
    // The action is only handed over here; running it is left to the gate. The return keeps a
    // gated code from also reaching the switch below.
    gate.authenticateUsersAndJumpToViewFromParentViewController(this, action);
    return;
  }

  switch (type) {
    case MineCellTypeEnumAbout:
      // Pushes the one instance made in viewDidLoad, unlike pushScreen, which makes a new screen
      // for every call.
      if (aboutViewController_ && navigationController()) {
        navigationController()->pushViewController(aboutViewController_, true);
      }
      break;
    case MineCellTypeEnumGuide:
      presentWebPage(AppLayerConstant::GuideURL(), QString());
      break;
    case MineCellTypeEnumInvite: {
      const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
      // Without a logged-in user the address is built with an empty user id instead of reading
      // through a null record.
      presentWebPage(AppLayerConstant::InviteWithUserId(user ? user->userId() : QString()),
                     QString::fromUtf8(kInviteTitle));
      break;
    }
    case MineCellTypeEnumLogout:
      presentLogoutSheet();
      break;
    default:
      break;
  }
}

// Makes a new screen for every call. A missing navigation controller is checked first, so no
// screen is created that nothing could take over.
void MineViewController::pushScreen(const QString& identifier) {
  NavigationController* navigation = navigationController();
  if (!navigation) {
    Log::line(QStringLiteral("MineViewController: no navigation controller to push %1").arg(identifier));
    return;
  }
  if (ViewController* screen = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(identifier)) {
    navigation->pushViewController(screen, true);
  }
}

// Presents a new screen modally and needs no navigation controller. After the call
// presentingViewController() tells whether the presentation took place: if it is null, the screen
// still belongs to this method and is deleted.
void MineViewController::presentScreen(const QString& identifier, bool animated) {
  ViewController* screen = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(identifier);
  if (!screen) return;
  presentViewController(screen, animated);
  // A refused presentation leaves the screen with nobody to own it.
  if (!screen->presentingViewController()) delete screen;
}

void MineViewController::presentWebPage(const QString& address, const QString& title) {
  auto* page = qobject_cast<WebViewController*>(
      MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("WebActivity")));
  if (!page) {
    Log::line(QStringLiteral("MineViewController: no web page screen"));
    return;
  }
  // The address and title are set before the page is presented, so it has them by the time it
  // appears. An empty title, as for the guide, leaves the page's own title untouched.
  page->setWebURL(address);
  if (!title.isEmpty()) page->setNavigationItemTitle(title);
  presentViewController(page, true);
  // Same ownership rule as in presentScreen: a page that was not presented is deleted here.
  if (!page->presentingViewController()) delete page;
}

// The logout handler captures nothing of this screen, so it does not depend on the screen still
// existing. The rows are not touched here; they change when the view model delivers a new list.
// The sheet is remembered in a QPointer, which turns null when the sheet is destroyed.
void MineViewController::presentLogoutSheet() {
  logoutSheet_ = Blocks::presentOnView(
      view(), QString::fromUtf8(kLogoutSheetTitle), QStringLiteral("取消"), QStringLiteral("退出"), {}, nullptr,
      [](ActionSheet*) { LoginManager::sharedInstance().logout(); }, nullptr);
}
