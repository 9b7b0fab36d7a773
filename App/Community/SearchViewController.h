#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/ViewController.h"

class Button;
class ProgressHUD;
class SearchViewModel;
class TableView;
class TextField;

// The topic search that the tab root lays over its whole view. The return key searches the field's
// text (at least two UTF-16 units, else the toast "至少输入两个字符"); the results list the found
// topics, after a row offering to create a topic of the searched name when none has exactly that
// name. It closes itself by posting "DISMISSS_SEARCH_VIEW_NOTIFICATION": without user info on
// cancel, with the create row's name or the picked topic otherwise (SearchViewNotification).
// Emptying the field, by the clean button or by deleting, empties the list.
class SearchViewController : public ViewController, public TableViewDataSource, public TableViewDelegate,
                             public TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 69;
  static constexpr double kToastDuration = 2.0;

  explicit SearchViewController(QObject* parent = nullptr);

  TextField* searchTextField() const { return searchTextField_; }
  Button* cleanButton() const { return cleanButton_; }
  Button* cancelButton() const { return cancelButton_; }
  TableView* tableView() const { return tableView_; }
  ProgressHUD* hud() const { return hud_; }
  SearchViewModel* viewModel() const { return viewModel_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The cancel button and Esc: closes the search, opening nothing.
  void goBackAction() override;

  bool textFieldShouldReturn(TextField* textField) override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void textChanged();
  void clean();

  TextField* searchTextField_ = nullptr;
  Button* cleanButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  TableView* tableView_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  SearchViewModel* viewModel_ = nullptr;
};
