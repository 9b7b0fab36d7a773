#pragma once

#include "App/Message/MessageCentrePage.h"

class MessageListViewModel;

// Page 0 of the message centre ("MessageListActivity"): the comments that concern the user, newest
// first, from the list cache; a tap opens the post in the detail screen. It loads when the centre
// loads it and then pages to older messages as every page of the centre does. Without unread
// messages it drops what was cached and fetches the first page; with unread ones it shows the cached
// rows and asks for the newer messages, so those the badge announced are on screen.
class MessageListViewController : public MessageCentrePage {
  Q_OBJECT
 public:
  explicit MessageListViewController(QObject* parent = nullptr);

  MessageListViewModel* viewModel() const { return viewModel_; }

  void viewDidLoad() override;

 protected:
  int numberOfRows() const override;
  void showRowInCell(TableViewCell* cell, int row) const override;
  void openRow(int row) override;

 private:
  MessageListViewModel* viewModel_ = nullptr;
};
