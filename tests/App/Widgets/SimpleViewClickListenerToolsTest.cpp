/*
 * Checks that the long-click helper puts one long-press recognizer on a view, that half a second
 * is its threshold, and that the block handed over is not called. A null view leads to one log
 * line instead.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Widgets/SimpleViewClickListenerTools.h"
#include "Platform/UI/LongPressGestureRecognizer.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleViewClickListenerTools, AHalfSecondPressIsRecognizedAndNothingElseHappens) {
  ScreenFixture screen;
  auto* view = new QWidget(screen.window().contentHost());
  view->setGeometry(0, 100, 200, 200);
  view->show();
  int blockCalls = 0;
  SimpleViewClickListenerTools::setLongClickRepeatListener(view, [&blockCalls] { ++blockCalls; });

  const QList<GestureRecognizer*> recognizers = GestureRecognizer::recognizersOf(view);
  ASSERT_EQ(recognizers.size(), 1);
  // The size check above has to stop the test first, since first() needs a list that is not empty.
  auto* press = qobject_cast<LongPressGestureRecognizer*>(recognizers.first());
  ASSERT_NE(press, nullptr);
  QList<int> states;
  press->addTarget([&states](GestureRecognizer* r) { states.append(r->state()); });

  screen.press(view, {50, 50});
  screen.advance(499);
  EXPECT_TRUE(states.isEmpty()) << "not before half a second";
  screen.advance(1);
  // Holds on for another second, 20 steps of 50 ms, so that a repeated call or a further state
  // would show up in the checks below.
  for (int tick = 0; tick < 20; ++tick) screen.advance(50);
  screen.release(view, {50, 50});
  EXPECT_EQ(states, (QList<int>{GestureRecognizerStateBegan, GestureRecognizerStateEnded}));
  EXPECT_EQ(blockCalls, 0) << "the block is never kept, so held presses repeat nothing";
}

TEST(SimpleViewClickListenerTools, NoViewGetsNothingAndSaysSo) {
  LogCapture log;
  SimpleViewClickListenerTools::setLongClickRepeatListener(nullptr, [] {});
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines.first().contains("no view"));
}

}  // namespace
