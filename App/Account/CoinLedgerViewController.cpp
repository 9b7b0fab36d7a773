/*
 * Sets up the coin ledger screen and answers the table's questions from the view model.
 * viewDidLoad() creates the view model, table, button and overlay, then hands the first, second
 * and last of the list's parts to a binder that drives loading. The data source methods hold no
 * rows of their own: they read the view model's current list at each call. Display cells and
 * sizing cells are filled the same way, so a measured height fits the row shown.
 */
#include "App/Account/CoinLedgerViewController.h"

#include "App/Account/CoinLedgerTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/ViewModels/CoinLedgerViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
// Registering, dequeuing and sizing must all use this one identifier, because the casts below rely
// on the class registered under it.
const QString kCellIdentifier = QString::fromLatin1(CreditsSpecificationTableViewCell::kIdentifier);
}  // namespace

CreditsSpecificationViewController::CreditsSpecificationViewController(QObject* parent) : ViewController(parent) {}

void CreditsSpecificationViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("澜星币明细"));
  // Made before the table, whose data source methods read it.
  viewModel_ = new CreditsSpecificationViewModel(this);

  tableView_ = new TableView;
  tableView_->registerClass(kCellIdentifier, [] { return new CreditsSpecificationTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  aboutButton_ = new Button;
  aboutButton_->setFixedHeight(kAboutButtonHeight);
  aboutButton_->setTitle(QStringLiteral("如何赚取澜星币？"));
  aboutButton_->setTitleFont(Font::system(15));
  aboutButton_->setTitleColor(QColor(0x35, 0xA2, 0xEE));
  View::setBackgroundColor(aboutButton_, QColor(0xF7, 0xF7, 0xF7));
  aboutButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { presentHowToGetMoney(); }, this);

  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tableView_, 1);
  column->addWidget(aboutButton_);

  // Over the list only, so the how-to-earn button stays within reach whatever the list shows.
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(tableView_, this);

  // No pull-to-refresh: the ledger is read anew only by opening the screen again.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});
  // Takes no pointer to the screen, so the toast needs nothing from it. The block's second
  // argument is ignored: each failure reported here gives the same toast.
  binder_->setFailedBlock([](const ErrorBean& error, bool) {
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
  // Comes last, so the failure block is in place before the first request can fail.
  binder_->start();
}

int CreditsSpecificationViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // Gives 0 rows if the table asks before the view model exists.
  return viewModel_ ? int(viewModel_->integralDetails().size()) : 0;
}

TableViewCell* CreditsSpecificationViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                                   const IndexPath& indexPath) {
  // The static cast does no check at run time; it holds because this identifier is registered with
  // a factory for exactly this class.
  auto* cell = static_cast<CreditsSpecificationTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
  // value() gives a null entry for a row outside the list, and the cell then shows blank instead
  // of reading out of range.
  cell->setIntegralDetail(viewModel_->integralDetails().value(indexPath.row));
  return cell;
}

TableViewCell* CreditsSpecificationViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                                         const IndexPath& indexPath) {
  auto* cell = static_cast<CreditsSpecificationTableViewCell*>(tableView->sizingCellWithIdentifier(kCellIdentifier));
  // The title wraps, so the height depends on the entry's text; the sizing cell needs the same
  // entry as the visible one.
  cell->setIntegralDetail(viewModel_->integralDetails().value(indexPath.row));
  return cell;
}

qreal CreditsSpecificationViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  // Leaves the height to the table's own measuring instead of a fixed number.
  return TableViewAutomaticDimension;
}

void CreditsSpecificationViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView,
                                                                          const IndexPath& indexPath) {
  // Rows lead nowhere, so the selection is just taken back.
  tableView->deselectRowAtIndexPath(indexPath, true);
}

void CreditsSpecificationViewController::presentHowToGetMoney() {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("WebActivity"));
  // The cast gives null both for a missing screen and for one of another class. Deleting null does
  // nothing, and a wrong screen is freed here because nobody else has taken it.
  auto* page = qobject_cast<WebViewController*>(screen);
  if (!page) {
    delete screen;
    return;
  }
  // The address is set before presenting, so the page has it by the time it appears.
  page->setWebURL(AppLayerConstant::HowToGetMoneyURL());
  presentViewController(page, true);
}
