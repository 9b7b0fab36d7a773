#pragma once

#include "App/Shell/PagePlaceholder.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"

#include <QPointer>

// The star's posts, second page of the home container.
// Placeholder until the screen is built: keep the members below, the shell calls them. Until then
// it lists the star's posts the list cache holds, one plain row of text each, so the page shows
// its cached posts at once; the real page draws them in its own cells.
class DynamicViewController : public PagePlaceholder, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr qreal kRowHeight = 44;

  explicit DynamicViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("DynamicActivity"), parent) {}
  ~DynamicViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  TableView* tableView() const { return tableView_.data(); }
  // The posts the rows show, read from the list cache when the view loaded.
  const ListNetRespondBean::Items& list() const { return list_; }

  void viewDidLoad() override;

 private:
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  QPointer<TableView> tableView_;
  ListNetRespondBean::Items list_;
};
