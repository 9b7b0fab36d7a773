#pragma once

#include "CoreLib/Models/TopicTypeEnum.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>

class Button;
class LoadMoreFooter;
class PreloadViewController;
class ProgressHUD;
class TableView;
class TextField;
class Topic;
class TopicTitleListViewModel;

// The topic picker the composers present ("TopicTitleListActivity"): the popular topics of the
// opener's type under a heading, from the list cache when it holds them (no request, no keyboard: the
// keys reach nothing until the person chooses the field), else asked for with the loading overlay
// (a failure shows the retry view); then the search field takes the keys from the moment the picker
// begins to slide in, so what is typed right after the tap is searched for, and the answer gives it
// the keys again. Never does the composer below get them. The return key searches the field's text
// (two UTF-16 units at least, else the toast "至少输入两个字符") among topics of the same type; the
// footer under the results asks for the next page until the last. Emptying the field or the clear
// button goes back to the popular list.
// A tapped topic goes to the opener's block and the picker closes; the heading row does nothing;
// the cancel button closes without a topic.
class TopicTitleListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate,
                                     public TextFieldDelegate {
  Q_OBJECT
 public:
  using SelectTopicActionBlock = std::function<void(const std::shared_ptr<Topic>& topic)>;
  static constexpr double kToastDuration = 2.0;

  explicit TopicTitleListViewController(QObject* parent = nullptr);
  ~TopicTitleListViewController() override;

  // Presents the picker over `opener` (a composer) for topics of `topicTypeEnum`; the topic chosen
  // goes to `picked`, which the opener guards against its own end.
  static void presentFromViewController(ViewController* opener, TopicTypeEnum topicTypeEnum, SelectTopicActionBlock picked);

  TopicTypeEnum topicTypeEnum() const { return topicTypeEnum_; }
  void setTopicTypeEnum(TopicTypeEnum topicTypeEnum);
  // Read only when a topic is chosen, so it may be set after presenting.
  void setSelectTopicActionBlock(SelectTopicActionBlock block) { selectTopicActionBlock_ = std::move(block); }

  // What choosing a topic does: the opener's block, then the picker closes.
  void selectTopic(const std::shared_ptr<Topic>& topic);
  TableView* tableView() const { return tableView_; }
  Button* cancelButton() const { return cancelButton_; }
  Button* searchCancelButton() const { return searchCancelButton_; }
  TextField* searchTextField() const { return searchTextField_; }
  LoadMoreFooter* loadMoreFooter() const { return loadMoreFooter_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  ProgressHUD* hud() const { return hud_; }
  TopicTitleListViewModel* viewModel() const { return viewModel_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  bool textFieldShouldReturn(TextField* textField) override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void backToList();
  void requestTopicList();

  TopicTypeEnum topicTypeEnum_ = TopicTypeEnumAll;
  SelectTopicActionBlock selectTopicActionBlock_;
  TableView* tableView_ = nullptr;
  Button* cancelButton_ = nullptr;
  Button* searchCancelButton_ = nullptr;
  TextField* searchTextField_ = nullptr;
  LoadMoreFooter* loadMoreFooter_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  TopicTitleListViewModel* viewModel_ = nullptr;
};
