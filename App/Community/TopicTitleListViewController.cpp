/*
 * Runs the topic picker as one table over one view model, which is either in list mode or in
 * search mode and decides the rows. The two commands of the model carry the requests: their
 * answers, subscribed to in viewDidLoad, set the overlay, HUD and footer and then reload the
 * table. Typing only toggles the clear button; the return key starts a search, and backToList
 * cancels it and returns to the list rows. A tapped row ends in selectTopic, which calls the
 * opener's block and closes the picker.
 */
#include "App/Community/TopicTitleListViewController.h"

#include "App/Community/TopicHotListTilteTableViewCell.h"
#include "App/Community/TopicSearchBar.h"
#include "App/Community/TopicTitleListTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/SearchViewModel.h"
#include "CoreLib/ViewModels/TopicTitleListViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <QPointer>
#include <QVBoxLayout>

TopicTitleListViewController::TopicTitleListViewController(QObject* parent) : ViewController(parent) {}

void TopicTitleListViewController::presentFromViewController(ViewController* opener, TopicTypeEnum topicTypeEnum,
                                                             SelectTopicActionBlock picked) {
  ViewController* picker = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("TopicTitleListActivity"));
  // With no opener nobody would take the new picker over, so it is deleted here; deleting a null
  // one does nothing.
  if (!picker || !opener) {
    delete picker;
    return;
  }
  // Set before presenting: viewDidLoad reads the type to choose between the cache and a request,
  // and a later change reaches the model without asking for the list again.
  if (auto* list = qobject_cast<TopicTitleListViewController*>(picker)) {
    list->setTopicTypeEnum(topicTypeEnum);
    list->setSelectTopicActionBlock(std::move(picked));
  }
  opener->presentViewController(picker, true);
}

TopicTitleListViewController::~TopicTitleListViewController() = default;

void TopicTitleListViewController::setTopicTypeEnum(TopicTypeEnum topicTypeEnum) {
  topicTypeEnum_ = topicTypeEnum;
  // Before viewDidLoad there is no model yet; the stored type is handed to it when it is made.
  if (viewModel_) viewModel_->setTopicTypeEnum(topicTypeEnum);
}

void TopicTitleListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);

  const TopicSearchBar searchBar = TopicSearchBar::make(this);
  QWidget* bar = searchBar.bar;
  searchTextField_ = searchBar.field;
  searchCancelButton_ = searchBar.clearButton;
  cancelButton_ = searchBar.cancelButton;

  tableView_ = new TableView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(tableView_, 1);

  hud_ = new ProgressHUD(view());
  tableView_->registerClass(QString::fromLatin1(TopicTitleListTableViewCell::kIdentifier),
                            [] { return new TopicTitleListTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(TopicHotListTilteTableViewCell::kIdentifier),
                            [] { return new TopicHotListTilteTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // 4. to 6. The overlay covers the list only: the cancel button closes the picker at any time.
  QPointer<TopicTitleListViewController> weakSelf(this);
  // `true` asks for the next page, where the return key passes `false` for a new search. The
  // keyword is the field's text at that moment, and the model is looked up only when the block
  // runs, so the footer can be made before it.
  loadMoreFooter_ = new LoadMoreFooter(tableView_, [weakSelf] {
    if (weakSelf) weakSelf->viewModel_->requestSearchTopicCommand().execute({weakSelf->searchTextField_->text(), true});
  });
  viewModel_ = new TopicTitleListViewModel(this);
  viewModel_->setTopicTypeEnum(topicTypeEnum_);
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(tableView_, this);

  // 7.
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { requestTopicList(); }, this);
  cancelButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
  searchCancelButton_->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        searchTextField_->setText(QString());
        searchTextField_->resignFirstResponder();
        backToList();
      },
      this);
  searchTextField_->addTarget(
      ControlEventEditingChanged,
      [this](Control*) {
        // Emptying the field by hand does the same as the clear button, except that the keyboard
        // stays. Any other text only shows the clear button; nothing is searched until the return
        // key.
        if (isEmpty::isEmpty(searchTextField_->text()))
          backToList();
        else
          searchCancelButton_->setHidden(false);
      },
      this);

  // 8. and 9.
  TopicTitleListViewModel::ListCommand& list = viewModel_->requestTopicListCommand();
  // Subscribed before the first request is sent further down, so its answer finds the overlay, the
  // table and the footer ready to be updated.
  OwnerBinding::bind(this, list.values()).subscribe([weakSelf](const auto&) {
    if (!weakSelf) return;
    weakSelf->preloadViewController_->setType(PreloadTypeEnumContent);
    weakSelf->tableView_->reloadData();
    weakSelf->loadMoreFooter_->setVisible(false);
    weakSelf->searchTextField_->becomeFirstResponder();
  });
  // The retry view, whose button asks again.
  OwnerBinding::bind(this, list.errors()).subscribe([weakSelf](const ErrorBean&) {
    if (weakSelf) weakSelf->preloadViewController_->setType(PreloadTypeEnumReload);
  });
  // The rows take no taps while the list is being asked for; the cancel button is outside the
  // table and keeps working.
  list.executing().observe(this, [weakSelf](const bool& executing) {
    if (weakSelf) View::setUserInteractionEnabled(weakSelf->tableView_, !executing);
  });

  // 11.
  TopicTitleListViewModel::SearchCommand& search = viewModel_->requestSearchTopicCommand();
  OwnerBinding::bind(this, search.values()).subscribe([weakSelf](const auto&) {
    if (!weakSelf) return;
    weakSelf->hud_->hide(true);
    // Shown before the reload, because each result row drawn by it sets the footer again from
    // isLastPage and so has the last word.
    weakSelf->loadMoreFooter_->setVisible(true);
    weakSelf->loadMoreFooter_->endRefreshing();
    weakSelf->tableView_->reloadData();
  });
  // The search set search mode as it started: the rows follow the model's mode and its results.
  OwnerBinding::bind(this, search.errors()).subscribe([weakSelf](const ErrorBean&) {
    if (!weakSelf) return;
    weakSelf->hud_->hide(true);
    weakSelf->loadMoreFooter_->endRefreshing();
    weakSelf->tableView_->reloadData();
  });

  // 10.
  if (TopicTitleListViewModel::isHasCacheForTopicType(topicTypeEnum_)) {
    // With a cached list no request is sent: the model is filled from the cache first, then the
    // table reads it.
    preloadViewController_->setType(PreloadTypeEnumContent);
    viewModel_->cacheFromTopicList(topicTypeEnum_);
    tableView_->reloadData();
  } else {
    // The answer opens the keyboard: the field takes the keys already as the picker slides in, so
    // what is typed meanwhile is searched for. Over a cached list the keyboard stays closed, and the
    // keys reach nothing here (never the composer below).
    setFieldTakingKeys(searchTextField_);
    requestTopicList();
  }
  // Hidden on both roads, since the list has no further pages to ask for; only search results
  // bring the footer out.
  loadMoreFooter_->setVisible(false);
}

// Shared by the first load and the retry button, so a retry covers the list with the loading
// overlay again before it asks.
void TopicTitleListViewController::requestTopicList() {
  preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestTopicListCommand().execute(topicTypeEnum_);
}

// The search is cancelled before the reload because the rows follow the model's mode: reloading
// first would draw the results once more. The argument 0 is only a placeholder for the command's
// input.
void TopicTitleListViewController::backToList() {
  searchCancelButton_->setHidden(true);
  viewModel_->cancelRequestSearchTopicCommand().execute(0);
  loadMoreFooter_->setVisible(false);
  tableView_->reloadData();
}

void TopicTitleListViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (Window* window = this->window()) window->setStatusBarStyle(StatusBarStyleDefault, true);
}

void TopicTitleListViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Leaving sets the light style whatever the bar had before the picker came.
  if (Window* window = this->window()) window->setStatusBarStyle(StatusBarStyleLightContent, true);
}

void TopicTitleListViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // The overlay is raised first and the HUD after it, so the HUD ends on top of both overlay and
  // table. Layout can run before viewDidLoad has made them, hence the checks.
  if (preloadViewController_) preloadViewController_->view()->raise();
  if (hud_) hud_->raise();
}

bool TopicTitleListViewController::textFieldShouldReturn(TextField* textField) {
  const QString keyword = textField->text();
  // A keyword refused here sends nothing and leaves the keyboard open and the rows and mode as
  // they were, so the person can go on typing.
  if (!SearchViewModel::isKeywordLongEnough(keyword)) {
    SimpleToast::showWithText(SearchViewModel::kKeywordTooShortText, kToastDuration);
    return false;
  }
  hud_->show(true);
  // A search already running refuses this one; its end hides the HUD.
  viewModel_->requestSearchTopicCommand().execute({keyword, false});
  textField->resignFirstResponder();
  return true;
}

void TopicTitleListViewController::selectTopic(const std::shared_ptr<Topic>& topic) {
  // The block runs while the picker is still up, and it may be unset; the picker closes either
  // way.
  if (selectTopicActionBlock_) selectTopicActionBlock_(topic);
  goBackAction();
}

int TopicTitleListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // The table has its data source before viewDidLoad makes the model, and a count asked for in
  // between is 0.
  return viewModel_ ? viewModel_->numberOfRows() : 0;
}

TableViewCell* TopicTitleListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                           const IndexPath& indexPath) {
  // The heading has to be sorted out first: the cast below holds only for cells registered under
  // the topic identifier.
  if (viewModel_->isHeadingRow(indexPath.row))
    return tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(TopicHotListTilteTableViewCell::kIdentifier),
                                                        indexPath);
  auto* cell = static_cast<TopicTitleListTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(TopicTitleListTableViewCell::kIdentifier), indexPath));
  cell->setTopic(viewModel_->topicAtRow(indexPath.row));
  // The footer belongs to the results: a result row hides it once the last page is in.
  if (viewModel_->topicType() == TopicTitleListViewModel::ModeSearch)
    loadMoreFooter_->setVisible(!viewModel_->isLastPage());
  return cell;
}

qreal TopicTitleListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // Must use the same heading test as the cell method, or a row would get the other kind's height.
  return viewModel_->isHeadingRow(indexPath.row) ? TopicHotListTilteTableViewCell::kHeight
                                                 : TopicTitleListTableViewCell::kHeight;
}

void TopicTitleListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // The heading carries no topic, and a row no longer there chooses nothing.
  const std::shared_ptr<Topic> topic = viewModel_->topicAtRow(indexPath.row);
  if (!topic) return;
  selectTopic(topic);
}
