// The client against the sample server, its web pages in the browser: a person opens 穆星遥攻略 from
// the Me tab, or the home tab's banner page, clicks in the page and presses Esc. The page closes as
// it does before the click, and the tab root below answers a tap.

#include "support/BrowserMissing/BrowserMissing.h"
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/MineViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/Web/Engine/WebEngineView.h"

#include <QApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Real page loads take real time: a browser that brings no page within this is taken as missing
// (where it may be missing: browserFirstPageTimeoutMs).
constexpr int kEscapeFlowBrowserTimeoutMs = 10000;

enum class WebPageRoad { GuideFromTheMeTab, HomeTabBanner };

const char* nameOf(WebPageRoad road) {
  return road == WebPageRoad::GuideFromTheMeTab ? "GuideFromTheMeTab" : "HomeTabBanner";
}

void PrintTo(WebPageRoad road, std::ostream* os) { *os << nameOf(road); }

class WebPageEscapeFlow : public RunningClientFlow, public ::testing::WithParamInterface<WebPageRoad> {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    startClient(/*firstLaunch=*/false, RunningClient::Backends::Real);
  }

  // Takes the road to the page and answers the page once it is on top; null when it never came.
  WebViewController* openPage(WebPageRoad road) {
    LaunchScreenController* root = client->root();
    if (!root) return nullptr;
    if (road == WebPageRoad::GuideFromTheMeTab) {
      client->tapTab(3);
      MineViewController* mine = root->mineViewController();
      const int row = mine ? int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumGuide)) : -1;
      if (row < 0) return nullptr;
      TableView* table = mine->tableView();
      screen().tap(table, table->rectForRowAtIndexPath({0, row}).center().toPoint());
    } else {
      HeadlineViewController* headline = root->indexViewController()->headlineViewController();
      IndexADTableViewCell* banner = headline ? headline->adCell() : nullptr;
      if (!banner) return nullptr;
      // The table takes no touches while a news page loads: the banner counts once both are in.
      const bool shown = settle([banner, headline] {
        const QList<QWidget*> views = banner->cycleScrollView()->contentViews();
        auto* view = views.size() == 3 ? qobject_cast<ImageView*>(views.at(1)) : nullptr;
        return view && !view->image().isNull() && !headline->viewModel().requestNewsListCommand().executing().get();
      });
      if (!shown) return nullptr;
      screen().tap(banner, QPoint(150, 100));
    }
    screen().advance(1000);
    return qobject_cast<WebViewController*>(screen().window().topMostViewController());
  }

  // What a script in the page answers, as a number.
  int number(QWebEnginePage* page, const QString& script) {
    std::optional<QVariant> answer;
    page->runJavaScript(script, [&](const QVariant& value) { answer = value; });
    EXPECT_TRUE(settle([&] { return answer.has_value(); })) << script.toStdString();
    return answer.value_or(QVariant()).toInt();
  }
};

TEST_P(WebPageEscapeFlow, EscAfterAClickInThePageClosesIt) {
  QPointer<WebViewController> page = openPage(GetParam());
  ASSERT_NE(page, nullptr) << "the road did not open the web page";
  auto* browser = dynamic_cast<WebEngineView*>(page->webView());
  ASSERT_NE(browser, nullptr) << "the page is not in the browser";
  const bool brought = settle([&] { return browser->title() == QStringLiteral("穆星遥攻略"); },
                              browserFirstPageTimeoutMs(kEscapeFlowBrowserTimeoutMs));
  if (!brought) END_TEST_WITHOUT_BROWSER("the browser (QtWebEngine) did not bring the page in time");

  // A click in the page once it draws, as a person's: through the window, the browser's widget takes
  // the focus, and the page hears it.
  QWebEnginePage* webPage = browser->engineView()->page();
  number(webPage, QStringLiteral("window.clicks = 0;"
                                 "document.addEventListener('click', function () { ++window.clicks; });"
                                 "window.drawn = 0; requestAnimationFrame(function () { window.drawn = 1; }); 0"));
  ASSERT_TRUE(settle([&] { return number(webPage, QStringLiteral("window.drawn")) == 1; })) << "the page never drew";
  screen().click(browser, QPoint(browser->width() / 2, browser->height() / 2));
  ASSERT_TRUE(settle([&] { return number(webPage, QStringLiteral("window.clicks")) > 0; }))
      << "the page never heard the click";
  QWidget* focused = QApplication::focusWidget();
  ASSERT_TRUE(focused && browser->isAncestorOf(focused)) << "the click did not give the page the focus";

  const int tabBefore = client->root()->tabBarController()->selectedIndex();
  screen().pressEscape();
  ASSERT_TRUE(settle([&] { return !page; })) << "Esc left the page open";
  EXPECT_EQ(screen().window().topMostViewController(), client->navigation());
  EXPECT_EQ(client->navigation()->topViewController(), client->root());

  // The tab root is the screen a person touches again.
  const int otherTab = tabBefore == 0 ? 3 : 0;
  client->tapTab(otherTab);
  EXPECT_EQ(client->root()->tabBarController()->selectedIndex(), otherTab);
}

INSTANTIATE_TEST_SUITE_P(Roads, WebPageEscapeFlow,
                         ::testing::Values(WebPageRoad::GuideFromTheMeTab, WebPageRoad::HomeTabBanner),
                         [](const ::testing::TestParamInfo<WebPageRoad>& info) {
                           return std::string(nameOf(info.param));
                         });

}  // namespace
