/*
 * Shows the weekly flower ranking as a table fed by a FlowersListViewModel. viewDidLoad creates
 * the view model, the table and the preload view and hands all three to a CachedListBinder. The
 * table then asks this controller for the row count, the cells and the heights, which come from
 * the view model's current list.
 */
#include "App/Welfare/FlowersListViewController.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Welfare/FlowersListTableViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "CoreLib/ViewModels/FlowersListViewModel.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

FlowersListViewController::FlowersListViewController(QObject* parent) : ViewController(parent) {}

FlowersListViewController::~FlowersListViewController() {
  // The table may not exist yet if the view was never loaded. Detaching it keeps it from calling a
  // controller that is being destroyed.
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

void FlowersListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Comes before the table gets its data source, as the row methods read the list from it.
  viewModel_ = new FlowersListViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);
  setTitle(QStringLiteral("本周送花榜"));
  View::setBackgroundColor(view(), Qt::white);

  tableView_ = new TableView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);
  tableView_->registerClass(QString::fromLatin1(FlowersListTableViewCell::kIdentifier),
                            [] { return new FlowersListTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);

  // Nothing is kept, so every failure shows the retry view; it says nothing more.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true, .emptyView = false});
  // Started last, when the cell class, data source, delegate and preload view are all in place.
  binder_->start();
}

int FlowersListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // Before viewDidLoad there is no view model, and the table counts as empty.
  return viewModel_ ? int(viewModel_->flowersList().size()) : 0;
}

TableViewCell* FlowersListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                         const IndexPath& indexPath) {
  auto* cell = qobject_cast<FlowersListTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
      QString::fromLatin1(FlowersListTableViewCell::kIdentifier), indexPath));
  // The cast gives null if the table returns no cell or one of another class.
  if (!cell) return nullptr;
  flowersListTableViewCell_ = cell;
  // Rows count from 0 and ranks from 1, so row 0 gets the gold look of rank 1.
  cell->setRank(indexPath.row + 1);
  // For a row outside the list value() gives a null pointer, which setGiveFlower ignores.
  cell->setGiveFlower(viewModel_->flowersList().value(indexPath.row));
  return cell;
}

qreal FlowersListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return FlowersListTableViewCell::kHeight;
}
