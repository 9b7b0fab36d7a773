// Which list the scrolling keys move: the one under the pointer, else the largest in sight; none
// while a text input has the focus.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/KeyScrolling.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QTextEdit>

#include <functional>

namespace {

// Puts the mouse pointer at a point of the screen for a scope.
class PointerAt {
 public:
  explicit PointerAt(QPoint global) { QCursor::setPos(global); }
  ~PointerAt() { QCursor::setPos(previous_); }

 private:
  QPoint previous_ = QCursor::pos();
};

// A screen of a tall list with a short one above it, a plain bar below, and a sideways strip on the
// tall list's first screen.
struct ScrollingKeys : testing::Test {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  ScrollView* shortList = list(QRect(0, 20, 375, 100), 600);
  ScrollView* tallList = list(QRect(0, 120, 375, 480), 3000);
  QWidget* bar = new QWidget(host);
  ScrollView* strip = new ScrollView(tallList->contentView());

  ScrollingKeys() {
    bar->setGeometry(0, 600, 375, 67);
    bar->show();
    strip->setGeometry(0, 100, 375, 80);
    strip->setContentSize(QSizeF(1500, 80));
    strip->show();
  }
  ScrollView* list(QRect frame, qreal contentHeight) {
    auto* view = new ScrollView(host);
    view->setGeometry(frame);
    view->setContentSize(QSizeF(frame.width(), contentHeight));
    view->show();
    return view;
  }
  QPoint onScreen(QWidget* view, QPoint point) { return view->mapToGlobal(point); }
  QPoint outsideTheWindow() { return screen.window().mapToGlobal(QPoint(-40, -40)); }
  // Which of the two lists the key moved: "short", "tall", "both" or "none"; both go back to the top.
  QString moved(int key) {
    screen.pressKey(key);
    const bool s = shortList->contentOffset().y() != 0, t = tallList->contentOffset().y() != 0;
    shortList->setContentOffset(QPointF());
    tallList->setContentOffset(QPointF());
    return s && t ? "both" : s ? "short" : t ? "tall" : "none";
  }
};

TEST_F(ScrollingKeys, TheListUnderThePointerTakesTheKeysElseTheLargestInSight) {
  const struct {
    const char* where;
    std::function<QPoint(ScrollingKeys&)> pointer;
    const char* moves;
  } cases[] = {
      {"outside the window", [](ScrollingKeys& t) { return t.outsideTheWindow(); }, "tall"},
      {"over the short list", [](ScrollingKeys& t) { return t.onScreen(t.shortList, {100, 50}); }, "short"},
      {"over the tall list", [](ScrollingKeys& t) { return t.onScreen(t.tallList, {100, 300}); }, "tall"},
      {"over the bar", [](ScrollingKeys& t) { return t.onScreen(t.bar, {100, 30}); }, "tall"},
      {"over the sideways strip in the tall list", [](ScrollingKeys& t) { return t.onScreen(t.strip, {100, 40}); }, "tall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    PointerAt pointer(c.pointer(*this));
    EXPECT_EQ(moved(Qt::Key_PageDown), QString(c.moves));
    EXPECT_EQ(strip->contentOffset(), QPointF());
  }
}

TEST_F(ScrollingKeys, AListCoveredByAScreenAboveItTakesNoKeys) {
  PointerAt pointer(outsideTheWindow());
  auto* cover = new QWidget(host);  // a screen pushed over the tall list
  cover->setGeometry(tallList->geometry());
  cover->show();
  EXPECT_EQ(moved(Qt::Key_End), "short");
  cover->setGeometry(host->rect());  // and one over everything
  EXPECT_EQ(moved(Qt::Key_End), "none");
  EXPECT_EQ(KeyScrolling::listForKeys(&screen.window()), nullptr);
  cover->setGeometry(0, 330, 375, 60);  // a toast over a part, the middle of the tall list
  EXPECT_EQ(moved(Qt::Key_End), "tall");
}

// Typing keys, also those a one-line field leaves alone, never scroll while a text input has the
// focus, inside the list or outside it; once it lets the focus go the keys scroll again.
TEST_F(ScrollingKeys, NoKeysScrollWhileATextInputHasTheFocus) {
  PointerAt pointer(onScreen(tallList, {100, 300}));
  auto* field = new TextField(tallList->contentView());
  field->setGeometry(20, 400, 200, 40);
  field->show();
  auto* textView = new TextView(bar);
  textView->setGeometry(0, 0, 375, 67);
  textView->show();
  for (QWidget* input : {static_cast<QWidget*>(field->editor()), static_cast<QWidget*>(textView->editor())}) {
    SCOPED_TRACE(input->metaObject()->className());
    input->setFocus();
    ASSERT_EQ(screen.window().focusWidget(), input);
    for (int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_End})
      EXPECT_EQ(moved(key), "none") << QKeySequence(key).toString().toStdString();
    input->clearFocus();
    EXPECT_EQ(moved(Qt::Key_PageDown), "tall");
  }
  EXPECT_EQ(field->text(), " ") << "Space typed a space";
}

}  // namespace
