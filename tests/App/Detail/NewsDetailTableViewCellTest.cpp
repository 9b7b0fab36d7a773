// The news content cell on a fake content view: which bindings load the body, the heights it reports
// into the detail model, and a body that arrives after the screen stopped the page.

#include "App/Detail/NewsDetailTableViewCell.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "support/FakeContentWebView/FakeContentWebView.h"
#include "support/FakeWebView/ScopedNoBrowser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kNewsScript = QString::fromLatin1(NewsDetailTableViewCell::kHeightScript);

class NewsDetailCell : public ::testing::Test {
 protected:
  NewsDetailCell() {
    detail->setTitle(QStringLiteral("星遥新专辑《远方》正式发行"));
    detail->setSouce(QStringLiteral("新浪娱乐"));
    detail->setDate(QStringLiteral("12-01 09:30"));
    detail->contentActualHeightObservable().observe(&owner, [this](const double& h) { reports.append(h); });
    reports.clear();
    news.setDetailViewModel(detail);
    MainQueue::drain();  // the first binding, without a model
  }
  ~NewsDetailCell() override { delete cell; }

  FakeContentWebView* page() const { return static_cast<FakeContentWebView*>(cell->webView()); }
  // Assigns the model again, as each table reload does, and lets the page run to its end.
  void bindAndSettle(int scrollHeight) {
    page()->setScriptAnswer(kNewsScript, scrollHeight);
    cell->setViewModel(&news);
    MainQueue::drain();
  }

  ScopedNoBrowser noBrowser;
  QObject owner;
  std::shared_ptr<DetailViewModel> detail = std::make_shared<DetailViewModel>();
  NewsDetailViewModel news;
  NewsDetailTableViewCell* cell = new NewsDetailTableViewCell;
  QList<double> reports;
};

TEST_F(NewsDetailCell, TheFirstBindingLoadsAnEmptyPageAndTheBodyLoadsOnceWhenItArrives) {
  ASSERT_EQ(page()->loads.size(), 1);
  EXPECT_EQ(page()->loads.at(0).html, QString(""));
  EXPECT_TRUE(page()->loads.at(0).baseURL.isEmpty());  // a plain path gives the page no base
  EXPECT_FALSE(NewsDetailTableViewCell::newsBaseURL().isEmpty());
  EXPECT_TRUE(cell->titleLabel()->text().isEmpty());

  // Bound without a body: labels, and the empty page stays.
  bindAndSettle(0);
  bindAndSettle(0);
  EXPECT_EQ(page()->loads.size(), 1);
  EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("星遥新专辑《远方》正式发行"));
  EXPECT_EQ(cell->souceLabel()->text(), QStringLiteral("新浪娱乐"));
  EXPECT_EQ(cell->dataLabel()->text(), QStringLiteral("12-01 09:30"));

  news.setNewsHtmlString(QStringLiteral("<p>正文</p>"));
  bindAndSettle(805);
  bindAndSettle(805);  // the same body again is not reloaded
  ASSERT_EQ(page()->loads.size(), 2);
  EXPECT_EQ(page()->loads.at(1).html, QStringLiteral("<p>正文</p>"));
  EXPECT_EQ(cell->htmlCode(), QStringLiteral("<p>正文</p>"));
  EXPECT_EQ(reports, (QList<double>{1, 800}));
  EXPECT_EQ(cell->contentActualHeight(), 800);
  EXPECT_EQ(detail->contentActualHeight(), 800);
  // The row adds the page to the texts once.
  EXPECT_EQ(cell->heightForWidth(375), cell->contentFittingHeightForWidth(375) + 800 + 1);
}

TEST_F(NewsDetailCell, ReportedHeightsFollowTheMeasuredPage) {
  struct Step {
    const char* body;
    QVariant scrollHeight;
    QList<double> reported;  // into the model: 1 at the start, then the height unless unchanged
    double stored;
  };
  const QList<Step> steps = {
      {"<p>a</p>", 805, {1, 800}, 800},
      {"<p>b</p>", 805, {1, 800}, 800},     // the same page height reports again (800 is stored, not 805)
      {"<p>c</p>", 800, {1}, 800},          // a height equal to the stored one reports nothing
      {"<p>d</p>", 0, {1, 0}, 0},           // a page that measures 0 takes no room, never -5
      {"<p>e</p>", 612.5, {1, 607.5}, 607.5},
      {"<p>f</p>", 3, {1, 0}, 0},
      {"<p>g</p>", QStringLiteral("tall"), {1}, 0},  // no number reads 0: equal to the stored 0
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.body);
    reports.clear();
    news.setNewsHtmlString(QString::fromLatin1(s.body));
    page()->setScriptAnswer(kNewsScript, s.scrollHeight);
    cell->setViewModel(&news);
    MainQueue::drain();
    EXPECT_EQ(reports, s.reported);
    EXPECT_EQ(cell->contentActualHeight(), s.stored);
    EXPECT_GE(cell->webView()->minimumHeight(), 0);
  }
}

TEST_F(NewsDetailCell, APageStoppedBeforeItsEndIsLoadedAgainByTheNextBinding) {
  news.setNewsHtmlString(QStringLiteral("<p>正文</p>"));
  page()->setScriptAnswer(kNewsScript, 805);
  // The screen disappears while the body loads.
  auto stopOnStart = QObject::connect(page(), &ContentWebView::loadStarted, cell, [this] { cell->webStopLoading(); });
  cell->setViewModel(&news);
  MainQueue::drain();
  QObject::disconnect(stopOnStart);
  ASSERT_EQ(page()->loads.size(), 2);
  EXPECT_EQ(page()->stops, 1);
  EXPECT_EQ(reports, QList<double>{1});

  // Shown again: the same body is loaded again, since its page never finished, and measured.
  cell->setViewModel(&news);
  MainQueue::drain();
  ASSERT_EQ(page()->loads.size(), 3);
  EXPECT_EQ(page()->loads.at(2).html, QStringLiteral("<p>正文</p>"));
  EXPECT_EQ(reports, (QList<double>{1, 1, 800}));
  cell->setViewModel(&news);
  MainQueue::drain();
  EXPECT_EQ(page()->loads.size(), 3);  // finished now: not loaded again
}

TEST_F(NewsDetailCell, ABodyArrivingAfterTheScreenStoppedThePageStillShows) {
  cell->setViewModel(&news);
  MainQueue::drain();
  cell->webStopLoading();
  news.setNewsHtmlString(QStringLiteral("<h1>迟到的正文</h1>"));
  bindAndSettle(405);
  ASSERT_EQ(page()->loads.size(), 2);
  EXPECT_EQ(page()->loads.at(1).html, QStringLiteral("<h1>迟到的正文</h1>"));
  EXPECT_EQ(detail->contentActualHeight(), 400);
}

}  // namespace
