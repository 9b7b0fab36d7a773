#pragma once

#include "App/Message/MessageCentrePage.h"

class NotificationListViewModel;

// Page 1 of the message centre ("NotificationListActivity"): the system notices, newest first, from
// the list cache; a tap opens the notice's jump target through the banner router. Each time the
// centre loads it, it drops what was cached and fetches the first page, then pages to older notices
// as every page of the centre does.
class NotificationListViewController : public MessageCentrePage {
  Q_OBJECT
 public:
  explicit NotificationListViewController(QObject* parent = nullptr);

  NotificationListViewModel* viewModel() const { return viewModel_; }

  void viewDidLoad() override;

 protected:
  int numberOfRows() const override;
  void showRowInCell(TableViewCell* cell, int row) const override;
  void openRow(int row) override;

 private:
  NotificationListViewModel* viewModel_ = nullptr;
};
