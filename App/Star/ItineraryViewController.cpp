/*
 * Runs a screen with a header for one entry, a row of month titles and a sideways pager with one
 * table per month. viewDidLoad builds the fixed widgets, hooks up the view model, shows cached
 * months if there are some and then sends the request; an answer makes loadDataInView replace the
 * month tables. The view model's selected index links titles and pager: a tapped title sets it,
 * and its observer scrolls to that page. Tables are matched to months by their place in
 * tableViews_, so that list must keep the order of itineraryMonths().
 */
#include "App/Star/ItineraryViewController.h"

#include "App/Star/ItineraryDetailTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

namespace {

// Width of one page of the pager. The layout, scrollToMonth and scrollViewDidEndDecelerating all
// reckon with it, so they must change together, or a swipe would select the wrong month.
int itineraryScreenWidth() { return DeviceProfile::current().screenWidth(); }

Label* itineraryHeaderLabel(QWidget* parent, int pixels, const QColor& colour, QFont::Weight weight = QFont::Normal) {
  auto* label = new Label(parent);
  label->setFont(Font::system(pixels, weight));
  label->setTextColor(colour);
  return label;
}

}  // namespace

ItineraryViewController::ItineraryViewController(QObject* parent) : ViewController(parent) {}

// The tables and the pager are widgets that may outlive this controller, and they have it as data
// source and delegate. Detaching them keeps them from calling into a destroyed object; the null
// checks cover widgets that went first.
ItineraryViewController::~ItineraryViewController() {
  for (const auto& table : tableViews_) {
    if (!table) continue;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
  }
  if (scrollView_) scrollView_->setDelegate(nullptr);
}

void ItineraryViewController::bindViewModel(std::shared_ptr<ItineraryViewModel> entry) {
  viewModel_.setRecentlyItinerary(std::move(entry));
}

void ItineraryViewController::goBackAction() {
  if (navigationController()) navigationController()->popToRootViewControllerAnimated(true);
}

QList<TableView*> ItineraryViewController::tableViews() const {
  QList<TableView*> tables;
  for (const auto& table : tableViews_)
    if (table) tables.append(table.data());
  return tables;
}

// Widgets come first, then the observers and the command's handlers, then the cached data, and the
// request last, so that an answer finds everything it touches in place.
void ItineraryViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  setTitle(QStringLiteral("X.YAO的行程"));
  View::setBackgroundColor(view(), Qt::white);

  // The header: the next entry over its picture.
  headerView_ = new QWidget(view());
  View::setBackgroundColor(headerView_, HexConvert::colorFromHexString(QStringLiteral("#2B3A4A")));
  itineraryBGImageView_ = new ImageView(headerView_);
  itineraryBGImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(itineraryBGImageView_)->setMasksToBounds(true);
  // Qt stacks siblings in the order they are made: the veil lies over the picture and under the
  // badge and labels made after it. Black at alpha 90 of 255 darkens the picture by about a third.
  auto* veil = new QWidget(headerView_);
  veil->setObjectName(QStringLiteral("veil"));
  View::setBackgroundColor(veil, QColor(0, 0, 0, 90));
  leftEdgeOfRecentlyView_ = new QWidget(headerView_);
  View::setBackgroundColor(leftEdgeOfRecentlyView_, HexConvert::colorFromHexString(QStringLiteral("#42B8FF")));
  rightEdgeOfRecentlyView_ = new QWidget(headerView_);
  View::setBackgroundColor(rightEdgeOfRecentlyView_, Qt::white);
  dataLabel_ = itineraryHeaderLabel(leftEdgeOfRecentlyView_, 13, Qt::white, QFont::Medium);
  dataLabel_->setAlignment(Qt::AlignHCenter);
  recentlyLabel_ = itineraryHeaderLabel(rightEdgeOfRecentlyView_, 13, HexConvert::colorFromHexString(QStringLiteral("#42B8FF")));
  recentlyLabel_->setAlignment(Qt::AlignHCenter);
  titleLabel_ = itineraryHeaderLabel(headerView_, 17, Qt::white, QFont::Medium);
  timeLabel_ = itineraryHeaderLabel(headerView_, 13, Qt::white);
  locationLabel_ = itineraryHeaderLabel(headerView_, 13, Qt::white);

  // The callbacks below hold a QPointer, which turns null when the controller is destroyed, so a
  // late call ends at the check.
  QPointer<ItineraryViewController> weakSelf(this);
  viewModel_.recentlyItinerary().observe(this, [weakSelf](const std::shared_ptr<ItineraryViewModel>& entry) {
    if (weakSelf) weakSelf->fillHeader(entry);
  });

  // The month titles and, below them, the pages the overlay covers.
  horizontalSelectionListView_ = new QWidget(view());
  selectionList_ = new HorizontalSelectionList(horizontalSelectionListView_);
  selectionList_->setGeometry(0, 0, itineraryScreenWidth(), kSelectionListHeight);
  selectionList_->setDataSource(this);
  selectionList_->setDelegate(this);
  selectionList_->setButtonInsets(QMargins(15, 0, 15, 0));
  selectionList_->setCenterOnSelection(true);
  selectionList_->setBottomTrimColor(Qt::transparent);
  selectionList_->setSelectionIndicatorColor(HexConvert::colorFromHexString(QStringLiteral("#42B8FF")));
  const QColor titleColour = HexConvert::colorFromHexString(QStringLiteral("#737373"));
  selectionList_->setTitleColor(titleColour, false);
  selectionList_->setTitleColor(titleColour, true);

  contentView_ = new QWidget(view());
  scrollView_ = new ScrollView(contentView_);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setScrollsToTop(false);
  scrollView_->setDelegate(this);
  scrollContentView_ = new QWidget(scrollView_->contentView());

  // The overlay stays pinned inside the months' area: taken out of it, it kept the size it had
  // before the first layout and showed as a small grey patch over the header.
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(contentView_, this);
  preloadViewController_->setType(PreloadTypeEnumContent);
  // Loading is set before the request goes out, because the error handler offers the reload button
  // again only if it finds the overlay in that state.
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [weakSelf](Control*) {
    if (!weakSelf) return;
    weakSelf->preloadViewController_->setType(PreloadTypeEnumLoading);
    weakSelf->viewModel_.requestTravelListCommand().execute(0);
  }, this);

  // Never a negative page: with no months nothing is selected and nothing scrolls.
  viewModel_.selectedIndex().observe(this, [weakSelf](const int& index) {
    if (weakSelf) weakSelf->scrollToMonth(index);
  });

  // loadDataInView reads the view model and not the bean passed here, so the view model must
  // already hold the new months when this runs.
  OwnerBinding::bind(this, viewModel_.requestTravelListCommand().values())
      .subscribe([weakSelf](const std::shared_ptr<TravelListNetRespondBean>&) {
        if (!weakSelf) return;
        weakSelf->preloadViewController_->setType(PreloadTypeEnumContent);
        weakSelf->loadDataInView();
      });
  // A failed refresh is passed over while content is on show, so cached months stay readable. Only
  // an overlay still in the loading state turns into the reload prompt.
  OwnerBinding::bind(this, viewModel_.requestTravelListCommand().errors()).subscribe([weakSelf](const ErrorBean&) {
    if (weakSelf && weakSelf->preloadViewController_->type() == PreloadTypeEnumLoading)
      weakSelf->preloadViewController_->setType(PreloadTypeEnumReload);
  });

  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  const auto cached = cache.isHasCacheByTag(CacheTagEnumTravelList)
                          ? std::dynamic_pointer_cast<TravelListNetRespondBean>(cache.cacheByTag(CacheTagEnumTravelList))
                          : nullptr;
  if (cached) {
    viewModel_.transformViewModelFromTravelListNetRespondBean(*cached);
    preloadViewController_->setType(PreloadTypeEnumContent);
    loadDataInView();
  } else {
    preloadViewController_->setType(PreloadTypeEnumLoading);
  }
  viewModel_.requestTravelListCommand().execute(0);
}

void ItineraryViewController::fillHeader(const std::shared_ptr<ItineraryViewModel>& entry) {
  if (!entry) return;
  // The two-argument arg() fills both places in one pass: month 5 and day 20 give 5月20日, and a
  // percent sign inside a value is not taken for a place marker. The location line below works the
  // same way.
  dataLabel_->setText(QStringLiteral("%1月%2日").arg(entry->travelMonth(), entry->travelDay()));
  titleLabel_->setText(entry->travelEvent());
  timeLabel_->setText(entry->travelTime());
  recentlyLabel_->setText(entry->travelTimeFromToday());
  locationLabel_->setText(QStringLiteral("%1 | %2").arg(entry->travelLocation(), entry->travelType()));
  itineraryBGImageView_->setImageWithURL(QUrl(entry->eventImageUrl()));
}

void ItineraryViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int width = view()->width();
  headerView_->setGeometry(0, 0, width, kHeaderHeight);
  itineraryBGImageView_->setGeometry(headerView_->rect());
  // The veil has no field and is found by the object name set in viewDidLoad; change both
  // together, or it gets no size.
  if (auto* veil = headerView_->findChild<QWidget*>(QStringLiteral("veil"))) veil->setGeometry(headerView_->rect());
  leftEdgeOfRecentlyView_->setGeometry(15, 18, 76, 24);
  rightEdgeOfRecentlyView_->setGeometry(91, 18, 88, 24);
  dataLabel_->setGeometry(leftEdgeOfRecentlyView_->rect());
  recentlyLabel_->setGeometry(rightEdgeOfRecentlyView_->rect());
  titleLabel_->setGeometry(15, 54, width - 30, 24);
  timeLabel_->setGeometry(15, 84, width - 30, 18);
  locationLabel_->setGeometry(15, 104, width - 30, 18);
  // The badge's outer corners are rounded, the join between its halves is straight.
  View::layer(leftEdgeOfRecentlyView_)
      ->setMask(Layer::roundedRectPath(leftEdgeOfRecentlyView_->rect(), RectCornerTopLeft | RectCornerBottomLeft, QSizeF(2, 2)));
  View::layer(rightEdgeOfRecentlyView_)
      ->setMask(Layer::roundedRectPath(rightEdgeOfRecentlyView_->rect(), RectCornerTopRight | RectCornerBottomRight, QSizeF(2, 2)));

  horizontalSelectionListView_->setGeometry(0, kHeaderHeight, width, kSelectionListHeight);
  selectionList_->setGeometry(0, 0, width, kSelectionListHeight);
  const int top = kHeaderHeight + kSelectionListHeight;
  // The header and the title row take 130 + 37 = 167, so a view 667 high leaves 500 for the pages.
  // qMax keeps the height from going negative in a lower view.
  contentView_->setGeometry(0, top, width, qMax(0, view()->height() - top));
  scrollView_->setGeometry(contentView_->rect());
  const int pages = int(tableViews_.size());
  // One screen width per month: three months at 375 make the content 1125 wide, and the third
  // table starts at 750.
  scrollView_->setContentSize(QSizeF(qreal(pages) * itineraryScreenWidth(), contentView_->height()));
  scrollContentView_->setGeometry(0, 0, pages * itineraryScreenWidth(), contentView_->height());
  for (int i = 0; i < pages; ++i)
    if (tableViews_.at(i)) tableViews_.at(i)->setGeometry(i * itineraryScreenWidth(), 0, itineraryScreenWidth(), contentView_->height());
  if (preloadViewController_) preloadViewController_->view()->raise();
}

void ItineraryViewController::loadDataInView() {
  for (const auto& table : tableViews_) {
    if (!table) continue;
    // deleteLater frees a table only once control is back in the event loop. Until then it is cut
    // off from the controller, so that it cannot ask for rows of the new data, and hidden, so that
    // it does not show among the new tables.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    table->deleteLater();
    table->hide();
  }
  tableViews_.clear();
  // Referred to a cell of a discarded table and would dangle.
  itineraryDetailTableViewCell_ = nullptr;
  selectionList_->reloadData();
  selectionList_->setSelectedButtonIndex(viewModel_.selectedIndex().get(), false);
  const int months = int(viewModel_.itineraryMonths().size());
  for (int i = 0; i < months; ++i) {
    auto* table = new TableView(scrollContentView_);
    View::setBackgroundColor(table, Qt::white);
    table->setRowHeight(ItineraryDetailTableViewCell::kHeight);
    table->registerClass(QString::fromLatin1(ItineraryDetailTableViewCell::kIdentifier),
                         [] { return new ItineraryDetailTableViewCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    // A Qt child added to a parent that is already visible stays hidden until it is shown.
    table->show();
    tableViews_.append(table);
  }
  viewDidLayoutSubviews();
  // Comes after the loop and the layout: the data source finds a table's month by its place in
  // tableViews_, and by now each table is listed and has its frame.
  for (const auto& table : tableViews_) table->reloadData();
  scrollToMonth(viewModel_.selectedIndex().get());
}

void ItineraryViewController::scrollToMonth(int index) {
  if (index < 0 || !scrollView_) return;
  scrollView_->setContentOffset(QPointF(qreal(index) * itineraryScreenWidth(), 0), false);
}

// Titles come from months(), tables and rows from itineraryMonths(). Both must list the same
// months in the same order for a title to open its own page.
int ItineraryViewController::numberOfItemsInSelectionList(HorizontalSelectionList*) { return int(viewModel_.months().size()); }

QString ItineraryViewController::selectionListTitleForItemWithIndex(HorizontalSelectionList*, int index) {
  return viewModel_.months().value(index);
}

// Does not scroll by itself: the selectedIndex() observer set in viewDidLoad calls scrollToMonth.
void ItineraryViewController::selectionListDidSelectButtonWithIndex(HorizontalSelectionList*, int index) {
  viewModel_.setSelectedIndex(index);
}

int ItineraryViewController::tableViewNumberOfRowsInSection(TableView* tableView, int) {
  // The month tables share this data source, so a table's position in tableViews_ tells its month.
  // A table that is no longer listed gives -1 and has no rows.
  const int month = int(tableViews_.indexOf(tableView));
  return month < 0 ? 0 : int(viewModel_.itineraryMonths().value(month).itinerarys.size());
}

TableViewCell* ItineraryViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  auto* cell = static_cast<ItineraryDetailTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
      QString::fromLatin1(ItineraryDetailTableViewCell::kIdentifier), indexPath));
  if (!cell) return nullptr;
  itineraryDetailTableViewCell_ = cell;
  const int month = int(tableViews_.indexOf(tableView));
  cell->bindViewModel(viewModel_.itineraryMonths().value(month).itinerarys.value(indexPath.row));
  return cell;
}

qreal ItineraryViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return ItineraryDetailTableViewCell::kHeight;
}

void ItineraryViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
}

// Only the pager moves the title bar; the month tables scroll on their own.
void ItineraryViewController::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  if (scrollView != scrollView_) return;
  // The offset over the page width gives the month: 750 / 375 = 2, the third title. Paging makes a
  // swipe come to rest on a page boundary, so the division comes out even.
  selectionList_->setSelectedButtonIndex(int(scrollView->contentOffset().x() / itineraryScreenWidth()), true);
}
