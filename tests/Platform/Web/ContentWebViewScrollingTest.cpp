// A content page sized to its content inside a scrolled host, as a cell of a table shows it: the wheel
// and the touchpad over the page, and the keys it has the focus for, move the host, never the page,
// and the page shows no scroll bar of its own; a tap still reaches the page.

#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/Web/Engine/ContentWebEngineView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Real browser work happens on real time; every wait ends at the event it waits for or at this.
constexpr int kPageInHostTimeoutMs = 8000;

// A long body with the browser's default margins, a link that marks the page when tapped, and a
// count of the clicks the page heard.
const char* const kLongBody =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
    "<p><a id=\"link\" href=\"#\" onclick=\"document.body.dataset.tapped='yes'; return false;\">相关链接</a></p>"
    "<div style=\"height:1500px\">新闻正文</div><p>正文结束</p>"
    "<script>window.clicks = 0; document.addEventListener('click', function () { ++window.clicks; });</script>"
    "</body></html>";

constexpr int kHeadingHeight = 60;
constexpr int kBelowPage = 1500;  // what follows the page in the host (a conversation)

class ContentPageInAScrollView : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* page = new ViewController;
    screen_.window().setRootViewController(page);
    host_ = new ScrollView(page->view());
    host_->setGeometry(page->view()->rect());
    heading_ = new Label(host_->contentView());
    heading_->setText(QStringLiteral("新闻标题"));
    heading_->setGeometry(0, 0, host_->width(), kHeadingHeight);
    view_ = new ContentWebEngineView(host_->contentView());
    view_->setGeometry(0, kHeadingHeight, host_->width(), 1);
    host_->show();
  }

  // Loads the body and sizes the view to it as a content cell does: the page's scroll height less 5.
  bool loadAndSize() {
    bool finished = false;
    QObject listening;  // the connection ends with the wait
    QObject::connect(view_, &ContentWebView::loadFinished, &listening, [&finished](bool ok) { finished = ok; });
    view_->loadHTMLString(QString::fromUtf8(kLongBody), QUrl());
    if (!QTest::qWaitFor([&] { return finished; }, kPageInHostTimeoutMs)) return false;
    const double height = script("document.body.scrollHeight").toDouble();
    const int shown = int(std::ceil(std::max(0.0, height - 5)));
    view_->setGeometry(0, kHeadingHeight, host_->width(), shown);
    host_->setContentSize(QSizeF(host_->width(), kHeadingHeight + shown + kBelowPage));
    return shown > 1000;
  }

  QVariant script(const char* text) {
    std::optional<QVariant> answer;
    view_->evaluateJavaScript(QString::fromLatin1(text), [&](const QVariant& value) { answer = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kPageInHostTimeoutMs)) << text;
    return answer.value_or(QVariant());
  }

  // Taps the page at `point` (the view's own) and waits until the page heard the click: the browser
  // has then handled what it was sent before.
  bool tapHeard(QPoint point) {
    const int before = script("window.clicks").toInt();
    screen_.tap(view_, point);
    return QTest::qWaitFor([&] { return script("window.clicks").toInt() > before; }, kPageInHostTimeoutMs);
  }

  ScreenFixture screen_;
  ScrollView* host_ = nullptr;
  Label* heading_ = nullptr;
  ContentWebEngineView* view_ = nullptr;
};

struct WheelCase {
  const char* what;
  bool overPage;
  QPoint angleDelta;
  QPoint pixelDelta;
  Qt::ScrollPhase phase;
  qreal step;  // how far the host moves for each event
};

TEST_F(ContentPageInAScrollView, EveryWheelAndTouchpadEventMovesTheHostAndNeverThePage) {
  if (!loadAndSize()) GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page";
  const WheelCase cases[] = {
      {"mouse wheel over the page", true, {0, -120}, {}, Qt::NoScrollPhase, ScrollView::kWheelNotch},
      {"mouse wheel over the heading", false, {0, -120}, {}, Qt::NoScrollPhase, ScrollView::kWheelNotch},
      {"touchpad over the page", true, {0, -96}, {0, -48}, Qt::NoScrollPhase, 48},
      {"touchpad stroke over the page", true, {0, -60}, {0, -30}, Qt::ScrollUpdate, 30},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.what);
    host_->setContentOffset(QPointF(0, 0));
    // Over the page's middle, or the heading's; the host moves under the pointer, which stays.
    const QPoint at = c.overPage ? view_->mapTo(host_, QPoint(view_->width() / 2, 200))
                                 : heading_->mapTo(host_, QPoint(heading_->width() / 2, kHeadingHeight / 2));
    if (c.phase != Qt::NoScrollPhase) screen_.wheel(host_, at, {}, {}, Qt::NoModifier, Qt::ScrollBegin);
    for (int event = 1; event <= 6; ++event) {
      EXPECT_TRUE(screen_.wheel(host_, at, c.angleDelta, c.pixelDelta, Qt::NoModifier, c.phase)) << "event " << event;
      EXPECT_EQ(host_->contentOffset().y(), c.step * event) << "event " << event;
    }
    if (c.phase != Qt::NoScrollPhase) screen_.wheel(host_, at, {}, {}, Qt::NoModifier, Qt::ScrollEnd);
  }
  // The page itself never moved, and has no scroll bar taking its width.
  ASSERT_TRUE(tapHeard(QPoint(view_->width() / 2, 400)));
  EXPECT_EQ(script("window.scrollY").toDouble(), 0);
  EXPECT_EQ(script("window.innerWidth - document.documentElement.clientWidth").toInt(), 0);

  // Down to what follows the page: the view has gone up past the top of the host.
  host_->setContentOffset(QPointF(0, 0));
  const QPoint overPage = view_->mapTo(host_, QPoint(view_->width() / 2, 200));
  for (int notch = 0; notch < 40 && view_->mapTo(host_, QPoint(0, view_->height())).y() > 0; ++notch)
    screen_.wheel(host_, overPage, {0, -120});
  EXPECT_LE(view_->mapTo(host_, QPoint(0, view_->height())).y(), 0) << "the wheel reaches what follows the page";
}

// After a tap the page has the focus: the keys it would scroll itself with come back to the host.
TEST_F(ContentPageInAScrollView, KeysThePageHasNoUseForScrollTheHost) {
  if (!loadAndSize()) GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page";
  ASSERT_TRUE(tapHeard(QPoint(view_->width() / 2, 400)));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_TRUE(focused && view_->isAncestorOf(focused)) << "a tap gives the page the focus";
  const qreal screen = host_->height() - ScrollView::kKeyPageOverlap;
  const struct {
    int key;
    QString text;
    qreal expectedY;
  } presses[] = {
      {Qt::Key_Down, {}, ScrollView::kKeyLine},
      {Qt::Key_PageDown, {}, ScrollView::kKeyLine + screen},
      {Qt::Key_Space, QStringLiteral(" "), ScrollView::kKeyLine + 2 * screen},
  };
  for (const auto& p : presses) {
    QKeyEvent press(QEvent::KeyPress, p.key, Qt::NoModifier, p.text);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, p.key, Qt::NoModifier, p.text);
    QApplication::sendEvent(focused, &release);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host_->contentOffset().y() == p.expectedY; }, kPageInHostTimeoutMs))
        << "key " << p.key << ": the host is at " << host_->contentOffset().y();
  }
  // Near the top of what the host shows of the page now.
  ASSERT_TRUE(tapHeard(QPoint(view_->width() / 2, int(host_->contentOffset().y()) - kHeadingHeight + 100)));
  EXPECT_EQ(script("window.scrollY").toDouble(), 0) << "the page never scrolled itself";
}

TEST_F(ContentPageInAScrollView, ATapStillReachesThePage) {
  if (!loadAndSize()) GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page";
  const QVariant link = script("(function(){var r=document.getElementById('link').getBoundingClientRect();"
                               "return [r.left + r.width / 2, r.top + r.height / 2];})()");
  const QVariantList centre = link.toList();
  ASSERT_EQ(centre.size(), 2);
  ASSERT_TRUE(tapHeard(QPoint(centre.at(0).toInt(), centre.at(1).toInt())));
  EXPECT_EQ(script("document.body.dataset.tapped").toString(), "yes");
}

}  // namespace
