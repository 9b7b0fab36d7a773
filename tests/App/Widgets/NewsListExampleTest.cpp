// The list screen that docs/screens.md walks through, built and driven here so the walk-through stays
// true: a cached news list on CachedListViewModel and CachedListBinder, cells laid out by Qt layouts
// with a label and a picture from an address, and a "back to top" button placed by a LayoutConstant.
// It runs against the sample server, pictures included.

#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ---- Step 1: the view model. The news list the list cache keeps under its tag.
class NewsListViewModel : public CachedListViewModel {
 public:
  NewsListViewModel()
      : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                              return PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(
                                  direction);
                            }),
                            cachedListByTag(CacheTagEnumNewsPostsList)) {}

  QList<std::shared_ptr<Posts>> newsList() const { return listOf<Posts>(); }
};

// ---- Step 2: the cell. Content sits in Qt layouts, so the table can measure it.
class NewsCell : public TableViewCell {
 public:
  static constexpr auto kIdentifier = "NewsCell";

  NewsCell() : TableViewCell(kIdentifier) {
    cover = new ImageView;
    cover->setFixedSize(100, 70);
    cover->setContentMode(ViewContentModeScaleAspectFill);
    View::layer(cover)->setCornerRadius(4);
    View::layer(cover)->setMasksToBounds(true);
    title = new Label;
    title->setNumberOfLines(2);
    source = new Label;
    source->setFont(Font::system(12));
    source->setTextColor(QColor(0x99, 0x99, 0x99));

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addStretch();
    texts->addWidget(source);
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(15, 10, 15, 10);
    row->setSpacing(10);
    row->addWidget(cover, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
  }

  // Texts only: what a sizing cell needs to be measured.
  void setTexts(const Posts& news) {
    title->setText(news.title());
    source->setText(news.source());
  }
  void setNews(const Posts& news) {
    setTexts(news);
    cover->setImageWithURL(QUrl(news.coverImageUrl()));
  }
  // A reused cell never shows the picture of the row it showed before.
  void prepareForReuse() override { cover->cancelCurrentImageLoad(); }

  ImageView* cover = nullptr;
  Label* title = nullptr;
  Label* source = nullptr;
};

// ---- Step 3: the screen. The binder drives the table; the button moves by a layout constant.
class NewsListExampleViewController : public ViewController, TableViewDataSource, TableViewDelegate {
 public:
  static constexpr int kStatusBarHeight = 20;
  static constexpr int kToTopSize = 44;
  static constexpr int kToTopMargin = 15;
  static constexpr int kToTopThreshold = 200;

  TableView* tableView() const { return tableView_; }
  Button* toTopButton() const { return toTop_; }
  PreloadViewController* preload() const { return preload_; }
  NewsListViewModel& viewModel() { return viewModel_; }

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    tableView_ = new TableView(view());
    tableView_->registerClass(NewsCell::kIdentifier, [] { return new NewsCell; });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    preload_ = PreloadViewController::preloadViewControllerWithContentView(tableView_);
    addChildViewController(preload_);
    preload_->didMoveToParentViewController(this);
    binder_ = new CachedListBinder(&viewModel_, tableView_, preload_);

    toTop_ = new Button(view());
    toTop_->setTitle(QStringLiteral("顶部"));
    View::setBackgroundColor(toTop_, QColor(0, 0, 0, 0x99));
    View::layer(toTop_)->setCornerRadius(kToTopSize / 2.0);
    toTop_->addTarget(ControlEventTouchUpInside, [this](Control*) {
      tableView_->setContentOffset(tableView_->minimumOffset(), true);
    }, this);
    // How far the button stands in from the right edge: hidden off screen until the list is scrolled.
    toTopInset_ = new LayoutConstant(this, -kToTopSize, [this](qreal inset) {
      toTop_->setGeometry(view()->width() - qRound(inset) - kToTopSize, view()->height() - kToTopMargin - kToTopSize,
                          kToTopSize, kToTopSize);
    });
    binder_->start();
  }

  void viewDidLayoutSubviews() override {
    ViewController::viewDidLayoutSubviews();
    tableView_->setGeometry(view()->rect().adjusted(0, kStatusBarHeight, 0, 0));  // below the status strip
    toTopInset_->apply();
  }

  // The button slides in once the list has scrolled a little way, and out again near the top.
  void scrollViewDidScroll(ScrollView* scrollView) override {
    const bool wanted = scrollView->contentOffset().y() > kToTopThreshold;
    if (wanted == toTopWanted_) return;
    toTopWanted_ = wanted;
    toTopInset_->animateTo(wanted ? kToTopMargin : -kToTopSize, 0.25);
  }

  int tableViewNumberOfRowsInSection(TableView*, int) override { return int(viewModel_.newsList().size()); }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<NewsCell*>(table->dequeueReusableCellWithIdentifier(NewsCell::kIdentifier, path));
    cell->setNews(*viewModel_.newsList().at(path.row));
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<NewsCell*>(table->sizingCellWithIdentifier(NewsCell::kIdentifier));
    cell->setTexts(*viewModel_.newsList().at(path.row));
    return cell;
  }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return TableViewAutomaticDimension; }

 private:
  NewsListViewModel viewModel_;
  TableView* tableView_ = nullptr;
  PreloadViewController* preload_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  Button* toTop_ = nullptr;
  LayoutConstant* toTopInset_ = nullptr;
  bool toTopWanted_ = false;
};

// ---- Step 4: the test. The engine with the list cache, as start-up wires them, and a picture loader.
class NewsListExample : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams_ = std::make_unique<ScopedEngineSeams>();
    seams_->useTransport(nullptr).useListCache();
    ImageLoaderRegistry::setDefault(std::make_shared<RemoteImageLoader>(&pictures_, pictureFolder_.path()));
  }
  void TearDown() override {
    ImageLoaderRegistry::setDefault(nullptr);
    seams_.reset();
    SampleServerFixture::TearDown();
  }

  std::unique_ptr<ScopedEngineSeams> seams_;
  QNetworkAccessManager pictures_;
  QTemporaryDir pictureFolder_;
};

TEST_F(NewsListExample, LoadsNewsWithPicturesScrollsAndGoesBackToTop) {
  ScreenFixture screen;
  auto* list = new NewsListExampleViewController;
  screen.window().setRootViewController(list);
  screen.advance(0);
  EXPECT_EQ(list->preload()->type(), PreloadTypeEnumLoading) << "the spinner while the first page loads";

  ASSERT_TRUE(waitUntil([&] { return list->tableView()->numberOfRowsInSection(0) > 0; }));
  screen.advance(500);
  EXPECT_EQ(list->preload()->type(), PreloadTypeEnumContent);
  const auto first = list->viewModel().newsList().first();
  auto* cell = static_cast<NewsCell*>(list->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->title->text(), first->title());
  EXPECT_EQ(cell->cover->imageURL(), QUrl(first->coverImageUrl()));
  ASSERT_TRUE(waitUntil([&] {
    const QList<TableViewCell*> cells = list->tableView()->visibleCells();
    return std::all_of(cells.begin(), cells.end(), [](TableViewCell* c) {
      return !static_cast<NewsCell*>(c)->cover->image().isNull();
    });
  })) << "every visible cover arrives from the server";
  EXPECT_GE(cell->height(), 90) << "the cell is as tall as its picture and margins";
  screen.saveScreenshot("news-list-example");

  // Hidden beyond the right edge until the list has scrolled a little way.
  const QRect hidden = list->toTopButton()->geometry();
  EXPECT_GE(hidden.left(), list->view()->width());
  screen.wheel(list->tableView(), QPoint(180, 300), QPoint(0, -120 * 5));
  screen.advance(300);
  const QRect shown = list->toTopButton()->geometry();
  EXPECT_EQ(shown.right() + 1, list->view()->width() - NewsListExampleViewController::kToTopMargin);

  // A layout pass in between keeps the button where the constant puts it.
  list->view()->resize(list->view()->size() + QSize(0, 1));
  list->view()->resize(list->view()->size() - QSize(0, 1));
  screen.advance(0);
  EXPECT_EQ(list->toTopButton()->geometry(), shown);

  screen.tap(list->toTopButton(), QPoint(22, 22));
  screen.advance(600);
  EXPECT_EQ(list->tableView()->contentOffset(), list->tableView()->minimumOffset());
  EXPECT_EQ(list->toTopButton()->geometry(), hidden) << "back at the top, the button has left";
  screen.window().setRootViewController(nullptr);
}

}  // namespace
