#include "ScreenFixture.h"

#include "Platform/Runtime/Log.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace {
// The text a keyboard's key event carries: the character of a printable key, and the control
// character of Esc (a browser takes a key with text as typing).
QString keyboardText(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Escape) return QString(QChar(0x1b));
  if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) return {};
  const QString text = QChar(key);
  return modifiers & Qt::ShiftModifier ? text : text.toLower();
}

// One keystroke as a keyboard sends it: the press, then the release, each to the widget `receiver`
// answers at that moment (the press may move the focus, or take its widget away). Answers whether a
// widget took the press.
bool strike(int key, Qt::KeyboardModifiers modifiers, const std::function<QWidget*()>& receiver) {
  const QString text = keyboardText(key, modifiers);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(receiver(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(receiver(), &release);
  return press.isAccepted();
}
}  // namespace

namespace QTest {
// QTest's delay between mouse events (QTEST_MOUSEEVENT_DELAY, 0 unless set); each event's timestamp
// is the last one plus this, at least 1. Exported, but declared only inside QTest's own functions.
extern int Q_TESTLIB_EXPORT defaultMouseDelay();
}  // namespace QTest

ScreenFixture::ScreenFixture()
    : clock_(std::make_unique<ScopedVirtualScheduler>()), window_(std::make_unique<Window>()) {
  window_->makeKeyAndVisible();
  clock_->runPending();
}

ScreenFixture::~ScreenFixture() {
  window_.reset();
  clock_->runPending();
}

qint64 ScreenFixture::waitTurn(QElapsedTimer& pace) {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const qint64 passed = pace.elapsed();
  if (passed > 0) pace.restart();
  const qint64 ms = std::min(passed, kLongestTurnMs);
  // Run also when the clock stays: the main queue's work and what is due now.
  advance(ms);
  return ms;
}

QWidget* ScreenFixture::target(QWidget* widget, QPoint& point) const {
  QWidget* top = widget->window();
  const QPoint inTop = widget->mapTo(top, point);
  QWidget* hit = top->childAt(inTop);
  if (!hit) hit = top;
  point = hit->mapFrom(top, inTop);
  return hit;
}

void ScreenFixture::send(QEvent::Type type, QWidget* widget, QPoint point) {
  // After the press, events go to the widget that took it, as a mouse grab does.
  QWidget* receiver = grabbed_ ? grabbed_.data() : widget;
  const QPoint local = receiver->mapFrom(receiver->window(), widget->mapTo(widget->window(), point));
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, receiver->mapToGlobal(local), button, held, Qt::NoModifier);
  event.setTimestamp(++timestamp_);
  QApplication::sendEvent(receiver, &event);
}

void ScreenFixture::press(QWidget* widget, QPoint point) {
  grabbed_ = target(widget, point);
  send(QEvent::MouseButtonPress, grabbed_, point);
}

void ScreenFixture::move(QWidget* widget, QPoint point) { send(QEvent::MouseMove, widget, point); }

void ScreenFixture::release(QWidget* widget, QPoint point) {
  send(QEvent::MouseButtonRelease, widget, point);
  grabbed_ = nullptr;
}

void ScreenFixture::tap(QWidget* widget, QPoint point) {
  press(widget, point);
  release(widget, point);
}

void ScreenFixture::click(QWidget* widget, QPoint point) {
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window_.get(), point));
}

void ScreenFixture::doubleClick(QWidget* widget, QPoint point, qint64 gapMs,
                                const std::function<void()>& betweenClicks) {
  clicks(widget, point, 2, gapMs, betweenClicks);
}

void ScreenFixture::clicks(QWidget* widget, QPoint point, int count, qint64 gapMs,
                           const std::function<void()>& betweenClicks) {
  QWidget* top = widget->window();
  QWindow* handle = top->windowHandle();
  const QPoint inWindow = widget->mapTo(top, point);
  // The pointer comes to the point first, as a hand brings it. Qt handles what the window system
  // still held with it: a pointer move queued earlier (QCursor::setPos queues one), which between
  // the clicks, away from the point, would end the double click.
  QTest::mouseMove(handle, inWindow);
  QTest::mousePress(handle, Qt::LeftButton, {}, inWindow);
  int lastPress = QTest::lastMouseTimestamp;
  QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow);
  for (int click = 1; click < count; ++click) {
    advance(gapMs);
    if (betweenClicks) betweenClicks();
    // QTest moves its timestamp on by the double-click interval after each release, so that two of
    // its clicks never make a double click; each later press is stamped with the time the clock
    // moved instead (QTest adds its step to the timestamp before each event).
    const int step = qMax(1, QTest::defaultMouseDelay());
    QTest::lastMouseTimestamp = lastPress + int(qMax<qint64>(gapMs, step)) - step;
    QTest::mousePress(handle, Qt::LeftButton, {}, inWindow);
    lastPress = QTest::lastMouseTimestamp;
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow);
  }
}

bool ScreenFixture::pressEscape() {
  return strike(Qt::Key_Escape, Qt::NoModifier, [this]() -> QWidget* {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window_.get() ? focus : window_.get();
  });
}

void ScreenFixture::drag(QWidget* widget, QPoint from, QPoint to, int steps, qint64 stepMs, bool releaseAtEnd) {
  press(widget, from);
  for (int i = 1; i <= steps; ++i) {
    advance(stepMs);
    move(widget, from + (to - from) * i / steps);
  }
  if (releaseAtEnd) release(widget, to);
}

bool ScreenFixture::wheel(QWidget* widget, QPoint point, QPoint angleDelta, QPoint pixelDelta,
                          Qt::KeyboardModifiers modifiers, Qt::ScrollPhase phase) {
  // Qt passes a wheel event on to the parents only when it came from the system, so this walks up
  // as the system's would.
  const QPoint global = widget->mapToGlobal(point);
  for (QWidget* receiver = target(widget, point); receiver; receiver = receiver->parentWidget()) {
    const QPoint local = receiver->mapFromGlobal(global);
    QWheelEvent event(local, global, pixelDelta, angleDelta, Qt::NoButton, modifiers, phase, false);
    event.setTimestamp(++timestamp_);
    QApplication::sendEvent(receiver, &event);
    if (event.isAccepted()) return true;
    if (receiver->isWindow()) break;
  }
  return false;
}

bool ScreenFixture::pressKey(int key, Qt::KeyboardModifiers modifiers) {
  return strike(key, modifiers,
                [this]() -> QWidget* { return window_->focusWidget() ? window_->focusWidget() : window_.get(); });
}

QString ScreenFixture::saveScreenshot(const QString& name) {
  const QString path = QDir(TestEnvironment::artifactsFolder()).filePath(name + ".png");
  window_->grab().save(path);
  return path;
}

LogCapture::LogCapture() {
  Log::setSink([this](const QString& line) { lines.append(line); });
}

LogCapture::~LogCapture() { Log::setSink({}); }
