#pragma once

#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QString>

#include <memory>

class PlayerController;

// What a feed post of the cells' tests holds: its pictures, its text and whose it is.
struct DynamicCellPost {
  QString id = QStringLiteral("p1");
  int pictures = 0;
  QString content;
  int topicType = 1;
  int postsType = 2;
  QString publisherId = QStringLiteral("fan-1");
  QString nickname = QStringLiteral("晚风");
  qint64 level = 3;
  qint64 commentNum = 0;
  qint64 tippers = 0;
  bool isTop = false;
  bool isMxyVisit = false;
  bool isDistillate = false;
  QString topicName = QStringLiteral("澜星日常");
  qint64 audioLength = 0;
  int levels = 0;  // voice levels, one per 0.1 s

  std::shared_ptr<Posts> make() const;
};

// Pictures in memory: every address answers at once with a picture of its own colour.
class DynamicCellImageLoader : public IImageLoader {
 public:
  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override;
  bool diskImageExistsWithURL(const QUrl&) override { return false; }
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }
  QList<QUrl> requested;
};

// The loader above as the default one for its scope.
class ScopedDynamicCellImageLoader {
 public:
  ScopedDynamicCellImageLoader();
  ~ScopedDynamicCellImageLoader();
  DynamicCellImageLoader& loader() { return *loader_; }

 private:
  std::shared_ptr<DynamicCellImageLoader> loader_;
};

// The feed cells standing alone in a table that fills the window below the status strip: each row
// takes the cell its post asks for, text rows measured, voice rows at their fixed height, with the
// bar mode given for every cell.
class DynamicCellTableScreen : public ViewController, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  DynamicCellTableScreen(QList<std::shared_ptr<DynamicDetailedlyViewModel>> items, int barMode,
                         PlayerController* player = nullptr);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  TableView* tableView() const { return table_; }

 private:
  int tableViewNumberOfRowsInSection(TableView*, int) override { return int(items_.size()); }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath& path) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* table, const IndexPath& path) override;
  TableViewCell* fill(TableViewCell* cell, const IndexPath& path);

  QList<std::shared_ptr<DynamicDetailedlyViewModel>> items_;
  int barMode_;
  PlayerController* player_;
  TableView* table_ = nullptr;
};
