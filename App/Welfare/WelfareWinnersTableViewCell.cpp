/*
 * Shows a heading picture above an inner table that lists the winners of one detail view model,
 * acting as that table's data source and delegate. Setting the model picks the heading, sizes the
 * inner table to hold every row and reloads it; a resize only places things again. The row height
 * promised to the outer table and the geometry used here are computed separately and have to
 * agree.
 */
#include "App/Welfare/WelfareWinnersTableViewCell.h"

#include "App/Welfare/WelfareWinnerTableViewCell.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

namespace {
constexpr int kWinnersHeadingWidth = 120;
constexpr int kWinnersHeadingPictureHeight = 24;
}  // namespace

// Three winners give 58 * 3 + 40 = 214: the inner list runs from 30 to 204 and 10 stay free below.
// The two 15s together match kHeadingHeight and the 10 matches kBottomSpace, so a change to either
// constant must be made here as well.
qreal WelfareWinnersTableViewCell::heightForWinners(qsizetype winners) {
  return float(WelfareWinnerTableViewCell::kHeight) * float(winners) + 15.0f + 15.0f + 10.0f;
}

WelfareWinnersTableViewCell::WelfareWinnersTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  onceWinnerIconImageView_ = new ImageView(contentView());
  onceWinnerIconImageView_->setImage(Image::imageNamed(QStringLiteral("welfare_winner_once.png")));
  moreWinnersIconImageView_ = new ImageView(contentView());
  moreWinnersIconImageView_->setImage(Image::imageNamed(QStringLiteral("welfare_winners_more.png")));
  for (ImageView* heading : {onceWinnerIconImageView_, moreWinnersIconImageView_}) {
    heading->setContentMode(ViewContentModeScaleAspectFit);
    heading->setHidden(true);
  }
  tableView_ = new TableView(contentView());
  // The inner list is as tall as all its rows, so it has nothing to scroll.
  tableView_->setScrollEnabled(false);
  tableView_->setScrollsToTop(false);
  tableView_->registerClass(QString::fromLatin1(WelfareWinnerTableViewCell::kIdentifier),
                            [] { return new WelfareWinnerTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
}

void WelfareWinnersTableViewCell::setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel) {
  // A null model is ignored and the cell keeps the one it had.
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  const qsizetype winners = viewModel_->winners().size();
  // No winners hides both headings, one shows the first, two or more show the second.
  onceWinnerIconImageView_->setHidden(winners != 1);
  moreWinnersIconImageView_->setHidden(winners < 2);
  placeList();
  tableView_->reloadData();
}

void WelfareWinnersTableViewCell::placeList() {
  const int width = contentView()->width();
  // At a width of 320 the picture starts at x = (320 - 120) / 2 = 100 and y = (30 - 24) / 2 + 3 =
  // 6, so its lower edge, 6 + 24 = 30, meets the top of the list.
  const QRect heading((width - kWinnersHeadingWidth) / 2, (kHeadingHeight - kWinnersHeadingPictureHeight) / 2 + 3,
                      kWinnersHeadingWidth, kWinnersHeadingPictureHeight);
  onceWinnerIconImageView_->setGeometry(heading);
  moreWinnersIconImageView_->setGeometry(heading);
  // A resize can arrive before any model is set; the list then gets no height.
  const qsizetype winners = viewModel_ ? viewModel_->winners().size() : 0;
  tableView_->setGeometry(0, kHeadingHeight, width, WelfareWinnerTableViewCell::kHeight * int(winners));
}

int WelfareWinnersTableViewCell::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->winners().size()) : 0;
}

TableViewCell* WelfareWinnersTableViewCell::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The cast relies on the constructor having registered this class under the same identifier.
  auto* cell = static_cast<WelfareWinnerTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(WelfareWinnerTableViewCell::kIdentifier), indexPath));
  if (viewModel_ && indexPath.row >= 0 && indexPath.row < viewModel_->winners().size()) {
    cell->setPersonNetRespondBean(viewModel_->winners().at(indexPath.row));
    cell->setLotteryTime(viewModel_->lotteryTime());
  }
  return cell;
}

qreal WelfareWinnersTableViewCell::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return WelfareWinnerTableViewCell::kHeight;
}

void WelfareWinnersTableViewCell::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
}

// The children are placed by hand rather than by a layout, so a new width has to be passed on to
// them here.
void WelfareWinnersTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  placeList();
}
