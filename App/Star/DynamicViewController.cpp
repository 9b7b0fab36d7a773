#include "App/Star/DynamicViewController.h"

#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <QBoxLayout>

namespace {

const QString kCachedPostCell = QStringLiteral("CachedPostCell");

// One cached post: its text on one line.
class CachedPostCell : public TableViewCell {
 public:
  CachedPostCell() : TableViewCell(kCachedPostCell), label_(new Label(contentView())) {
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(15, 0, 15, 0);
    row->addWidget(label_);
    label_->setTextColor(QColor(0x33, 0x33, 0x33));
  }
  void setText(const QString& text) { label_->setText(text); }

 private:
  Label* label_;
};

}  // namespace

DynamicViewController::~DynamicViewController() {
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

void DynamicViewController::viewDidLoad() {
  PagePlaceholder::viewDidLoad();
  if (auto list = std::dynamic_pointer_cast<ListNetRespondBean>(
          CacheManageSingleton::sharedInstance().cacheByTag(CacheTagEnumStarPostsList)))
    list_ = list->list();
  tableView_ = new TableView;
  tableView_->setRowHeight(kRowHeight);
  tableView_->registerClass(kCachedPostCell, [] { return new CachedPostCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  if (auto* column = qobject_cast<QBoxLayout*>(view()->layout())) {
    column->setContentsMargins(0, 0, 0, 0);
    column->insertWidget(0, tableView_, 1);
  }
  tableView_->reloadData();
}

int DynamicViewController::tableViewNumberOfRowsInSection(TableView*, int) { return int(list_.size()); }

TableViewCell* DynamicViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  auto* cell = static_cast<CachedPostCell*>(tableView->dequeueReusableCellWithIdentifier(kCachedPostCell, indexPath));
  if (!cell) return nullptr;
  const auto* post = dynamic_cast<const Posts*>(list_.value(indexPath.row).get());
  cell->setText(post ? post->content().section(QLatin1Char('\n'), 0, 0) : QString());
  return cell;
}
