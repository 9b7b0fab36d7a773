/*
 * Runs the topic search screen: builds the bar, the table and the progress display, and ties them
 * to a view model that holds the rows. The return key starts the model's search command, whose
 * executing, values and errors signals drive the progress display, the table's touches and the
 * reloads. The table reads its rows straight from the model, so whatever changes the model has to
 * be followed by a reload. A cancel and a picked row leave by the same notification and differ
 * only in the user info it carries.
 */
#include "App/Community/SearchViewController.h"

#include "App/Community/TopicCreatedTableViewCell.h"
#include "App/Community/TopicSearchBar.h"
#include "App/Community/TopicTitleListTableViewCell.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/SearchViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <QPointer>
#include <QVBoxLayout>

SearchViewController::SearchViewController(QObject* parent) : ViewController(parent) {}

void SearchViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);

  const TopicSearchBar searchBar = TopicSearchBar::make(this);
  QWidget* bar = searchBar.bar;
  searchTextField_ = searchBar.field;
  setFieldTakingKeys(searchTextField_);
  cleanButton_ = searchBar.clearButton;
  cancelButton_ = searchBar.cancelButton;

  // The table is made without a parent; adding it to the view's layout below gives it one, and
  // with it an owner.
  tableView_ = new TableView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  // The stretch of 1 gives the table the height the bar leaves over.
  column->addWidget(tableView_, 1);

  // The model has to exist before the first textChanged() below, which resets it.
  viewModel_ = new SearchViewModel(this);
  // Both cell types are registered under the identifiers the cell method dequeues by; its static
  // casts rely on this pairing.
  tableView_->registerClass(QString::fromLatin1(TopicTitleListTableViewCell::kIdentifier),
                            [] { return new TopicTitleListTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(TopicCreatedTableViewCell::kIdentifier),
                            [] { return new TopicCreatedTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // 3. to 6.
  searchTextField_->addTarget(ControlEventEditingChanged, [this](Control*) { textChanged(); }, this);
  // Run once by hand so that the clean button starts in the state that fits the field, hidden when
  // it is empty.
  textChanged();
  cleanButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { clean(); }, this);
  hud_ = new ProgressHUD(view());
  cancelButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);

  // 7. to 9.
  SearchViewModel::SearchCommand& search = viewModel_->requestSearchCommand();
  // The callbacks below hold the controller weakly and return early once it is gone, so a search
  // that ends late touches nothing.
  QPointer<SearchViewController> weakSelf(this);
  search.executing().observe(this, [weakSelf](const bool& executing) {
    if (!weakSelf) return;
    // Only the start is handled here: hiding is left to the values and errors callbacks, so each
    // of them has to hide the display itself.
    if (executing) weakSelf->hud_->show(true);
    // The table takes no touches while a search runs.
    View::setUserInteractionEnabled(weakSelf->tableView_, !executing);
  });
  // The rows are reloaded before the progress display goes, so the old list is not uncovered
  // first.
  OwnerBinding::bind(this, search.values()).subscribe([weakSelf](const auto&) {
    if (!weakSelf) return;
    weakSelf->tableView_->reloadData();
    weakSelf->hud_->hide(true);
  });
  OwnerBinding::bind(this, search.errors()).subscribe([weakSelf](const ErrorBean& error) {
    if (!weakSelf) return;
    // The search cleared the create row already: the rows follow the model.
    weakSelf->tableView_->reloadData();
    weakSelf->hud_->hide(true);
    // Without a word the user could not tell a failed search from one still on its way.
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
}

void SearchViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Layout can run before viewDidLoad has made the display, hence the check. Raising it keeps it
  // above the bar and the table, its siblings in the view.
  if (hud_) hud_->raise();
}

// Typing does not search. With text in the field only the clean button changes, so after a search
// for "ab" its results stay listed while the field already reads "abc", until the return key
// searches again or the field is emptied.
void SearchViewController::textChanged() {
  if (isEmpty::isEmpty(searchTextField_->text())) {
    cleanButton_->setHidden(true);
    viewModel_->resetViewModel();
    tableView_->reloadData();
  } else {
    cleanButton_->setHidden(false);
  }
}

// Does for itself what textChanged() does for an empty field, so the result does not depend on
// whether setting text in code sends the editing event.
void SearchViewController::clean() {
  searchTextField_->setText(QString());
  cleanButton_->setHidden(true);
  viewModel_->resetViewModel();
  tableView_->reloadData();
}

// The tab root takes the overlay away when it hears the search close; without user info it opens
// nothing.
void SearchViewController::goBackAction() {
  NotificationCenter::defaultCenter().postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION);
}

// A keyword that is too short returns before the command and before the keyboard is dismissed, so
// the user can go on typing and the current results stay.
bool SearchViewController::textFieldShouldReturn(TextField* textField) {
  const QString keyword = textField->text();
  if (!SearchViewModel::isKeywordLongEnough(keyword)) {
    SimpleToast::showWithText(SearchViewModel::kKeywordTooShortText, kToastDuration);
    return false;
  }
  // A search already running refuses this one; the keyboard goes all the same.
  viewModel_->requestSearchCommand().execute(keyword);
  textField->resignFirstResponder();
  return true;
}

int SearchViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // The table can ask before the model is made; it then has no rows.
  return viewModel_ ? viewModel_->numberOfRows() : 0;
}

TableViewCell* SearchViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The create row is tested first, because it has a name to show but no topic behind it.
  if (viewModel_->isCreatTopicRow(indexPath.row)) {
    auto* cell = static_cast<TopicCreatedTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(TopicCreatedTableViewCell::kIdentifier), indexPath));
    // The searched name, not what the field holds since.
    cell->setTopicTitle(viewModel_->searchTitle());
    return cell;
  }
  auto* cell = static_cast<TopicTitleListTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(TopicTitleListTableViewCell::kIdentifier), indexPath));
  cell->setTopic(viewModel_->topicAtRow(indexPath.row));
  return cell;
}

qreal SearchViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return kRowHeight; }

void SearchViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Deselected before the row check, so the highlight is cleared even when the tap opens nothing.
  tableView->deselectRowAtIndexPath(indexPath, true);
  // Rows follow the model; a row that is no longer there opens nothing.
  if (indexPath.row < 0 || indexPath.row >= viewModel_->numberOfRows()) return;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  if (viewModel_->isCreatTopicRow(indexPath.row)) {
    // The name comes from the search that built the row, so the topic created is the one the row
    // showed, even if the field was edited afterwards.
    center.postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION, nullptr,
                            SearchViewNotification::userInfoForCreatNewTopic(viewModel_->searchTitle()));
  } else if (const std::shared_ptr<Topic> topic = viewModel_->topicAtRow(indexPath.row)) {
    center.postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION, nullptr,
                            SearchViewNotification::userInfoForTopicList(topic));
  }
}
