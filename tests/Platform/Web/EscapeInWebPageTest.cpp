// Esc on a screen that shows a page in the browser, after a click in the page gave it the focus:
// the key reaches the page first, and if the page leaves it alone, the window goes back once; a page
// whose own handler prevents the default keeps it. Both browser views of the kit, the web page and
// the content of a cell, behave alike.

#include "Platform/UI/ViewController.h"
#include "Platform/Web/Engine/ContentWebEngineView.h"
#include "Platform/Web/Engine/WebEngineView.h"
#include "support/BrowserMissing/BrowserMissing.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Real browser work happens on real time; every wait ends at the event it waits for or at this.
constexpr int kEscapeBrowserTimeoutMs = 8000;

// A short page that counts the clicks and the Esc presses it heard, and marks when it first drew;
// `keepEscape` makes its handler prevent Esc's default, as a page's own dialog that Esc closes
// does. Nothing in it scrolls, so the arrow keys are left to the app.
QString escapePageHtml(bool keepEscape) {
  return QStringLiteral(
             "<!DOCTYPE html><html style=\"overflow:hidden\"><head><meta charset=\"utf-8\"></head><body>"
             "<p style=\"height:300px\">攻略正文</p><script>"
             "window.clicks = 0; window.escapes = 0; window.drawn = 0;"
             "requestAnimationFrame(function () { window.drawn = 1; });"
             "document.addEventListener('click', function () { ++window.clicks; });"
             "document.addEventListener('keydown', function (e) {"
             "  if (e.key !== 'Escape') return;"
             "  ++window.escapes;"
             "  if (%1) e.preventDefault();"
             "});</script></body></html>")
      .arg(keepEscape ? QStringLiteral("true") : QStringLiteral("false"));
}

// A presented screen that counts how often it was asked to go back.
class GoBackCountingScreen : public ViewController {
 public:
  void goBackAction() override {
    ++goBacks;
    ViewController::goBackAction();
  }
  int goBacks = 0;
};

// Counts the key presses that reach the window, by key.
class KeysAtWindow : public QObject {
 public:
  explicit KeysAtWindow(QWidget* window) { window->installEventFilter(this); }
  int count(int key) const { return int(std::count(keys_.cbegin(), keys_.cend(), key)); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys_.append(static_cast<QKeyEvent*>(event)->key());
    return false;
  }

 private:
  QList<int> keys_;
};

// A browser view of the kit on `parent`, with the browser page behind it.
struct EscapeBrowserView {
  const char* name;
  std::function<QWidget*(QWidget* parent, QWebEnginePage** page)> make;
};

void PrintTo(const EscapeBrowserView& view, std::ostream* os) { *os << view.name; }

const EscapeBrowserView kEscapeBrowserViews[] = {
    {"WebPage",
     [](QWidget* parent, QWebEnginePage** page) {
       auto* view = new WebEngineView(parent);
       *page = view->engineView()->page();
       return view;
     }},
    {"ContentOfACell",
     [](QWidget* parent, QWebEnginePage** page) {
       auto* view = new ContentWebEngineView(parent);
       *page = view->page();
       return view;
     }},
};

struct EscapeCase {
  const char* name;
  bool clickFirst;       // a click in the page gives it the focus first
  bool pageKeepsEscape;  // its handler prevents Esc's default
  int pageHears;         // the Esc presses the page's handler heard
  bool goesBack;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

const EscapeCase kEscapeCases[] = {
    {"FocusInThePageWhichLeavesEscAlone", true, false, 1, true},
    {"FocusInThePageWhichPreventsEscsDefault", true, true, 1, false},
    {"FocusOutsideThePage", false, false, 0, true},
};

class EscapeInWebPage : public ::testing::TestWithParam<std::tuple<EscapeBrowserView, EscapeCase>> {
 protected:
  void SetUp() override {
    root_ = new ViewController;
    screen_.window().setRootViewController(root_);
    shown_ = new GoBackCountingScreen;
    root_->presentViewController(shown_, false);
    view_ = std::get<0>(GetParam()).make(shown_->view(), &page_);
    view_->setGeometry(shown_->view()->rect());
    view_->show();
  }

  // Loads the page; false when the browser never brought it.
  bool load(bool keepEscape) {
    bool finished = false;
    QObject listening;  // the connection ends with the wait
    QObject::connect(page_, &QWebEnginePage::loadFinished, &listening, [&finished](bool ok) { finished = ok; });
    page_->setHtml(escapePageHtml(keepEscape));
    return QTest::qWaitFor([&] { return finished; }, browserFirstPageTimeoutMs(kEscapeBrowserTimeoutMs));
  }

  int number(const char* script) {
    std::optional<QVariant> answer;
    page_->runJavaScript(QString::fromLatin1(script), [&](const QVariant& value) { answer = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kEscapeBrowserTimeoutMs)) << script;
    return answer.value_or(QVariant()).toInt();
  }

  ScreenFixture screen_;
  ViewController* root_ = nullptr;
  QPointer<GoBackCountingScreen> shown_;
  QWidget* view_ = nullptr;
  QWebEnginePage* page_ = nullptr;
};

TEST_P(EscapeInWebPage, EscThePageLeavesAloneGoesBackOnceAndAPageThatKeepsItStays) {
  const EscapeCase& c = std::get<1>(GetParam());
  if (!load(c.pageKeepsEscape)) END_TEST_WITHOUT_BROWSER("the browser (QtWebEngine) did not bring the page");
  // The browser's widget may take the focus as the window shows; only the click gives it here.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  if (c.clickFirst) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return number("window.drawn") == 1; }, kEscapeBrowserTimeoutMs))
        << "the page never drew";
    screen_.click(view_, QPoint(view_->width() / 2, 150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return number("window.clicks") > 0; }, kEscapeBrowserTimeoutMs))
        << "the page never heard the click";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && view_->isAncestorOf(focused)) << "the click gave the page no focus";
  }

  // Esc, then a key the page leaves alone: the browser answers keys in order, so once that one is
  // back at the window, so is Esc if the page left it.
  KeysAtWindow window(&screen_.window());
  screen_.pressEscape();
  screen_.pressKey(Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(Qt::Key_Down) == 1; }, kEscapeBrowserTimeoutMs))
      << "the key after Esc never came back from the page";
  EXPECT_EQ(number("window.escapes"), c.pageHears);
  EXPECT_EQ(window.count(Qt::Key_Escape), c.goesBack ? 1 : 0) << "Esc reached the window that often";
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->goBacks, c.goesBack ? 1 : 0);

  screen_.advance(1000);
  if (c.goesBack) {
    EXPECT_EQ(root_->presentedViewController(), nullptr) << "the screen stayed";
  } else {
    EXPECT_EQ(root_->presentedViewController(), shown_.data());
    EXPECT_EQ(shown_->appearanceState(), ViewController::Appeared);
  }
}

INSTANTIATE_TEST_SUITE_P(BrowserViews, EscapeInWebPage,
                         ::testing::Combine(::testing::ValuesIn(kEscapeBrowserViews), ::testing::ValuesIn(kEscapeCases)),
                         [](const ::testing::TestParamInfo<EscapeInWebPage::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
