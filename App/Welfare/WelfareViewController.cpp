/*
 * Runs a paged list of welfare activities, where giveaways open a detail screen and exchanges open
 * a popup. The view model holds the rows, and the binder ties it to the table and the retry view.
 * One routine builds cells both for showing and for measuring, choosing the cell by the row's type
 * and, for giveaways, by whether it has ended. Results come back through blocks: the detail screen
 * returns its row to be put back in the list, and the popup reports success, refusal or an unknown
 * outcome. The blocks that use this screen hold it by a guarded pointer, as it may be gone when
 * they run.
 */
#include "App/Welfare/WelfareViewController.h"

#include "App/Shell/UserPermissions.h"
#include "App/Welfare/DistributeWelfareTableViewCell.h"
#include "App/Welfare/EndOfTheWelfareTableViewCell.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/ExchangeWelfareTableViewCell.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <QVBoxLayout>

namespace {

// A plain cell for rows the list no longer holds (a refresh emptied it) or of no known kind.
constexpr auto kWelfareBlankCellIdentifier = "WelfareBlankTableViewCell";

// Makes a storyboard screen and checks its class. A screen of another class has no owner yet, so
// it is deleted here, and the caller gets null and must test for it.
template <class Screen>
Screen* welfareTabScreen(const char* identifier) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  auto* typed = qobject_cast<Screen*>(screen);
  if (!typed) delete screen;
  return typed;
}

}  // namespace

WelfareViewController::WelfareViewController(QObject* parent) : ViewController(parent) {}

WelfareViewController::~WelfareViewController() = default;

// The order matters: the preload controller is given contentView_, and the binder needs the view
// model, the table and the preload controller. The table gets its data source before the view
// model is made, so the row methods must cope with a null model.
void WelfareViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  contentView_ = new QWidget;
  auto* whole = new QVBoxLayout(view());
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(contentView_);

  tableView_ = new TableView;
  // cellForRow casts a cell by the identifier it asked for, without a check, so each identifier
  // must stay paired with its own class here.
  tableView_->registerClass(QString::fromLatin1(DistributeWelfareTableViewCell::kIdentifier),
                            [] { return new DistributeWelfareTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(EndOfTheWelfareTableViewCell::kIdentifier),
                            [] { return new EndOfTheWelfareTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(ExchangeWelfareTableViewCell::kIdentifier),
                            [] { return new ExchangeWelfareTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(kWelfareBlankCellIdentifier),
                            [] { return new TableViewCell(QString::fromLatin1(kWelfareBlankCellIdentifier)); });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  auto* inside = new QVBoxLayout(contentView_);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->addWidget(tableView_);

  viewModel_ = new WelfaresViewModel(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(contentView_, this);

  // No pull-to-refresh: the list is refreshed by selecting the tab and by the retry button. A failure
  // shows the retry view over any rows, with a toast.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});
  // The block captures nothing of the screen, so it does not depend on the screen's lifetime.
  binder_->setFailedBlock([](const ErrorBean& error, bool) {
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
}

// Draws the rows already held again, without asking the server, so a row changed while another
// screen was in front is shown as it is now. The table is missing until the view has loaded.
void WelfareViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  SocialKits::analyticsKit().beginLogPageView(pageViewName());
  if (tableView_) tableView_->reloadData();
}

void WelfareViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  SocialKits::analyticsKit().endLogPageView(pageViewName());
}

// The page's begin and end calls both take their name from here, so the two match.
QString WelfareViewController::pageViewName() const {
  return QString::fromUtf8(kPageViewFormat).arg(QStringLiteral("WelfareViewController"));
}

// Reads the list again and jumps to the top without animation. binder_ is made last in
// viewDidLoad, so testing it also covers the table.
void WelfareViewController::singleTapAction() {
  if (!binder_) return;
  binder_->reload();
  tableView_->setContentOffset(QPointF(0, 0), false);
}

// Selects the first row and scrolls it to the top. An empty list has no row 0, so nothing is done.
void WelfareViewController::doubleTapAction() {
  if (!viewModel_ || viewModel_->welfareList().isEmpty()) return;
  tableView_->selectRowAtIndexPath(IndexPath{0, 0}, true, TableViewScrollPositionTop);
}

// Set by exchangeFailed when an exchange is refused for too few coins.
WeflareLackOfGoldCoinsViewController* WelfareViewController::weflareLackOfGoldCoinsViewController() const {
  return weflareLackOfGoldCoinsViewController_.data();
}

int WelfareViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->welfareList().size()) : 0;
}

// With sizing set, the cell comes from the table's measuring cells, else from its reusable ones.
// Both are filled by the same code, so the measured height belongs to the content that is shown.
// value() gives null for an index past the end of the list.
TableViewCell* WelfareViewController::cellForRow(TableView* tableView, const IndexPath& indexPath, bool sizing) {
  const auto row = viewModel_ ? viewModel_->welfareList().value(indexPath.row) : nullptr;
  // The list was emptied by a refresh the table has not heard of yet, or the row is of no known kind.
  if (!row || (row->type() != WelfareActivityTypeEnumGiveaway && row->type() != WelfareActivityTypeEnumExchange)) {
    const QString blank = QString::fromLatin1(kWelfareBlankCellIdentifier);
    return sizing ? tableView->sizingCellWithIdentifier(blank) : tableView->dequeueReusableCellWithIdentifier(blank, indexPath);
  }
  auto dequeue = [&](const char* identifier) {
    const QString id = QString::fromLatin1(identifier);
    return sizing ? tableView->sizingCellWithIdentifier(id) : tableView->dequeueReusableCellWithIdentifier(id, indexPath);
  };
  // Exchanges are handled before the ended test, so isEnd() picks the cell for giveaways only.
  if (row->type() == WelfareActivityTypeEnumExchange) {
    auto* cell = static_cast<ExchangeWelfareTableViewCell*>(dequeue(ExchangeWelfareTableViewCell::kIdentifier));
    // The cell gets the row's own activity object, not the row. The same object reaches the popup
    // through the action block, which is why reloading the table is enough to show a new remaining
    // count.
    cell->setViewModel(row->welfareActivity());
    cell->updateConstraints();
    // The cell keeps this block, so it holds a guarded pointer rather than the bare screen.
    QPointer<WelfareViewController> self(this);
    cell->setExchangeActionBlock([self](const std::shared_ptr<WelfareActivity>& activity) {
      if (self) self->exchangeWelfareActivity(activity);
    });
    return cell;
  }
  if (row->isEnd()) {
    auto* cell = static_cast<EndOfTheWelfareTableViewCell*>(dequeue(EndOfTheWelfareTableViewCell::kIdentifier));
    cell->setViewModel(row);
    cell->updateConstraints();
    return cell;
  }
  auto* cell = static_cast<DistributeWelfareTableViewCell*>(dequeue(DistributeWelfareTableViewCell::kIdentifier));
  cell->setViewModel(row);
  cell->updateConstraints();
  return cell;
}

TableViewCell* WelfareViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  return cellForRow(tableView, indexPath, false);
}

TableViewCell* WelfareViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                           const IndexPath& indexPath) {
  return cellForRow(tableView, indexPath, true);
}

// The tests match those in cellForRow: a row that gets the blank cell is 1 high, or
// kEmptyListRowHeight when the whole list is empty. With 10 rows held, a question about index 12
// finds no row and gives 1. Known kinds are measured from their content.
qreal WelfareViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  if (!viewModel_ || viewModel_->welfareList().isEmpty()) return kEmptyListRowHeight;
  const auto row = viewModel_->welfareList().value(indexPath.row);
  if (!row || (row->type() != WelfareActivityTypeEnumGiveaway && row->type() != WelfareActivityTypeEnumExchange)) return 1;
  return TableViewAutomaticDimension;
}

// The selection is cleared whatever the row is. Only giveaways open a screen here; an exchange
// starts from the action block of its cell.
void WelfareViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const auto row = viewModel_ ? viewModel_->welfareList().value(indexPath.row) : nullptr;
  if (row && row->type() == WelfareActivityTypeEnumGiveaway) openWelfareDetail(indexPath.row);
}

// viewModel_ is used without a test, so it must exist before this is called; the row tap gets here
// only with a row taken from it. The navigation controller is tested before the screen is made, so
// no screen is left without an owner.
void WelfareViewController::openWelfareDetail(int index) {
  const auto row = viewModel_->welfareList().value(index);
  if (!row || !navigationController()) return;
  auto* detail = welfareTabScreen<WelfareDetailViewController>("WelfareDetailActivity");
  if (!detail) return;
  navigationController()->pushViewController(detail, true);
  // Setting the id loads the activity at once if the push has already loaded the view, else when
  // the view loads.
  detail->setWelfareID(row->welfareID());
  detail->setSelectedWelfareViewModel(row);
  QPointer<WelfareViewController> self(this);
  // The index is the row's place at the time of the tap, and it is where the returned row will be
  // put.
  detail->setBackActionBlock([self, index](const std::shared_ptr<WelfareViewModel>& back) {
    if (self) self->welfareDetailDidGoBack(index, back);
  });
}

// When the view model does not take the row at that index, the table is left as it is.
void WelfareViewController::welfareDetailDidGoBack(int index, const std::shared_ptr<WelfareViewModel>& row) {
  if (!viewModel_ || !viewModel_->replaceWelfareViewModelAtIndex(index, row)) return;
  tableView_->reloadData();
}

// Goes through the login gate, then the exchange popup, whose blocks report the outcome. The
// activity is held by shared pointer throughout, so a refresh of the list in the meantime does not
// take it away.
void WelfareViewController::exchangeWelfareActivity(const std::shared_ptr<WelfareActivity>& activity) {
  if (!activity) return;
  QPointer<WelfareViewController> self(this);
  // The gate is made for this tap; an action it holds back for a login is dropped.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [self, activity] {
    if (!self) return;
    auto* popup = welfareTabScreen<ExchangeViewController>("ExchangeActivity");
    if (!popup) return;
    popup->setViewModel(activity);
    // The answer's remaining count has landed on the row's own activity: show it.
    popup->setParticipateSuccessBlock([self] {
      // The toast does not need this screen, so it shows even when the screen is gone; only the
      // reload is guarded.
      SimpleToast::showWithText(QStringLiteral("兑换成功"), kToastDuration);
      if (self && self->tableView_) self->tableView_->reloadData();
    });
    popup->setParticipateFieldBlock([self](const ErrorBean& error) {
      if (self) self->exchangeFailed(error);
    });
    // An exchange whose answer went wrong may have been made: the list is read again, so the row
    // shows the props left as the server counts them.
    popup->setParticipateUnknownOutcomeBlock([self] {
      if (self && self->binder_) self->binder_->reload();
    });
    popup->setDismissCompletionBlock([] {});
    // Presented last, so the blocks are in place before the popup can report anything.
    self->presentViewController(popup, false);
  });
}

// A lack of coins opens its own popup, and any other refusal shows its message as a toast. The
// rows are not read again here, unlike after an unknown outcome.
void WelfareViewController::exchangeFailed(const ErrorBean& error) {
  if (error.errorCode() != ServerStatusEnumLackOfGoldCoins) {
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    return;
  }
  weflareLackOfGoldCoinsViewController_ = TipRoad::presentLackOfGoldCoins(this);
}
