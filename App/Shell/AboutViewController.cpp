/*
 * Shows a fixed two-row table and opens the agreement page from it. viewDidLoad makes the table,
 * the web page screen and the height constant; the table then calls back into this object for its
 * rows, cells and taps. The AboutRow values tie these callbacks together, since the count, the
 * cell choice and the tap all go by them. Each layout pass applies the height constant again.
 */
#include "App/Shell/AboutViewController.h"

#include "App/Shell/AboutTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/VersionTableViewCell.h"
#include "App/Web/WebViewController.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

namespace {
// AboutRowCount doubles as the number of rows, so it must stay last and the rows must run from 0
// without gaps. A new row also needs a case in tableViewCellForRowAtIndexPath, or its cell is
// null.
enum AboutRow { AboutRowUserAgreement = 0, AboutRowVersion = 1, AboutRowCount = 2 };
}  // namespace

AboutViewController::AboutViewController(QObject* parent) : ViewController(parent) {}

qreal AboutViewController::contentHeightForScreenHeight(int screenHeight) {
  // A screen 480 high gets 600, more than the screen itself. At exactly 568 the subtraction
  // applies and gives 504; at 667 it gives 603.
  return screenHeight < kShortScreenHeight ? kShortScreenContentHeight : screenHeight - kBarsHeight;
}

AboutTableViewCell* AboutViewController::aboutTableViewCell() const { return aboutTableViewCell_; }

VersionTableViewCell* AboutViewController::versionTableViewCell() const { return versionTableViewCell_; }

void AboutViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("关于"));

  tableView_ = new TableView(view());
  // Both identifiers are registered before reloadData, since filling the rows asks for cells by
  // these names.
  tableView_->registerClass(QString::fromLatin1(AboutTableViewCell::kIdentifier), [] { return new AboutTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(VersionTableViewCell::kIdentifier),
                            [] { return new VersionTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->reloadData();

  // Kept by this screen (it is the page's QObject parent), so dismissing the page does not delete it.
  webViewController_ = qobject_cast<WebViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                           .instantiateViewControllerWithIdentifier(QStringLiteral("WebActivity")));
  // The cast gives null when the storyboard has no such screen or it is of another class; the rest
  // of the screen works without it.
  if (webViewController_) webViewController_->setParent(this);

  // The callback reads the view's width each time it runs, so the table follows a change of width
  // while its height stays the one worked out at load.
  m_viewHeightLayout_ = new LayoutConstant(
      this, contentHeightForScreenHeight(DeviceProfile::current().screenHeight()),
      [this](qreal height) { tableView_->setGeometry(0, 0, view()->width(), qRound(height)); });
}

void AboutViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Relies on viewDidLoad having made the constant before the first layout pass.
  m_viewHeightLayout_->apply();
}

int AboutViewController::numberOfSectionsInTableView(TableView*) { return 1; }

int AboutViewController::tableViewNumberOfRowsInSection(TableView*, int) { return AboutRowCount; }

TableViewCell* AboutViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  switch (indexPath.row) {
    case AboutRowUserAgreement: {
      // The static cast holds because this identifier was registered with a factory that makes
      // this very class; change the two together.
      auto* cell = static_cast<AboutTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
          QString::fromLatin1(AboutTableViewCell::kIdentifier), indexPath));
      // Held through a QPointer, so the accessor gives null once the cell is deleted.
      aboutTableViewCell_ = cell;
      cell->titleLable()->setText(QStringLiteral("用户协议"));
      return cell;
    }
    case AboutRowVersion: {
      auto* cell = static_cast<VersionTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
          QString::fromLatin1(VersionTableViewCell::kIdentifier), indexPath));
      versionTableViewCell_ = cell;
      return cell;
    }
    default:
      // Not reached while the row count and the cases above agree.
      return nullptr;
  }
}

qreal AboutViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return kRowHeight; }

void AboutViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Done for both rows, so the version row does not stay highlighted although tapping it opens
  // nothing.
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row == AboutRowUserAgreement) presentUserAgreement();
}

int AboutViewController::tableViewSectionForSectionIndexTitle(TableView*, const QString&, int index) { return index; }

void AboutViewController::presentUserAgreement() {
  // Null when loading found no page screen, and also if the page has been deleted since, because
  // the pointer is a QPointer.
  if (!webViewController_) {
    Log::line(QStringLiteral("AboutViewController: no web page screen to show the user agreement"));
    return;
  }
  // No title: the page's bar shows none.
  webViewController_->setWebURL(AppLayerConstant::UserAgreementURL());
  presentViewController(webViewController_, true);
}
