#include "Platform/UI/KeyboardManager.h"

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {
// The dynamic property of an input that names the widget kept visible with it.
constexpr char kKeptVisibleWithProperty[] = "keyboardKeptVisibleWith";

ScrollView* enclosingScrollView(QWidget* widget) {
  for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
    if (auto* scroll = qobject_cast<ScrollView*>(parent)) return scroll;
  return nullptr;
}

// The focus sits on the editor inside a `TextField` or `TextView`; the whole field is what a person
// sees and what has to clear the keyboard.
QWidget* visibleInput(QWidget* focused) {
  QWidget* parent = focused->parentWidget();
  if (qobject_cast<TextField*>(parent) || qobject_cast<TextView*>(parent)) return parent;
  return focused;
}

QRect frameIn(QWidget* widget, QWidget* ancestor) { return {widget->mapTo(ancestor, QPoint(0, 0)), widget->size()}; }

// What has to stay above the keyboard, in `window`'s points: the input, and where the input or one
// of its ancestors inside the scroll view names a companion, that ancestor and the companion too.
QRect keptFrame(QWidget* input, ScrollView* scroll, QWidget* window) {
  QRect kept = frameIn(input, window);
  for (QWidget* widget = input; widget && widget != scroll; widget = widget->parentWidget()) {
    const QVariant named = widget->property(kKeptVisibleWithProperty);
    if (!named.isValid()) continue;
    kept = kept.united(frameIn(widget, window));
    if (QWidget* companion = named.value<QPointer<QWidget>>().data(); companion && companion->isVisible())
      kept = kept.united(frameIn(companion, window));
    break;
  }
  return kept;
}
}  // namespace

KeyboardManager::KeyboardManager(QObject* parent) : QObject(parent) {
  NotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification, nullptr,
                                                  [this](const Notification& note) { keyboardWillChangeFrame(note); });
  // Moving from one text input to another leaves the keyboard up without a notification.
  connect(qApp, &QApplication::focusChanged, this, [this] { focusChanged(); });
}

KeyboardManager::~KeyboardManager() = default;

KeyboardManager& KeyboardManager::sharedManager() {
  static QPointer<KeyboardManager> shared;
  if (!shared) shared = new KeyboardManager(qApp);
  return *shared;
}

void KeyboardManager::install() { sharedManager(); }

void KeyboardManager::setEnable(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) avoidKeyboard();
  else restore();
}

bool KeyboardManager::resignFirstResponder() {
  bool resigned = false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QWidget* focused = window->focusWidget();
    if (!KeyboardObserver::isTextInput(focused)) continue;
    focused->clearFocus();
    resigned = true;
  }
  return resigned;
}

void KeyboardManager::setKeptVisibleWith(QWidget* input, QWidget* companion) {
  if (!input) return;
  input->setProperty(kKeptVisibleWithProperty, companion ? QVariant::fromValue(QPointer<QWidget>(companion)) : QVariant());
}

void KeyboardManager::keyboardWillChangeFrame(const Notification& note) {
  const QRect end = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRect();
  const DeviceProfile profile = DeviceProfile::current();
  keyboardShown_ = end.intersects(QRect(0, 0, profile.screenWidth(), profile.screenHeight()));
  keyboardFrame_ = keyboardShown_ ? end : QRect();
  if (keyboardShown_) avoidKeyboard();
  else restore();
}

void KeyboardManager::focusChanged() {
  if (keyboardShown_ && KeyboardObserver::isTextInput(QApplication::focusWidget())) avoidKeyboard();
}

void KeyboardManager::avoidKeyboard() {
  if (!enabled_ || !keyboardShown_) return;
  QWidget* focused = QApplication::focusWidget();
  if (!KeyboardObserver::isTextInput(focused)) return;
  QWidget* input = visibleInput(focused);
  ScrollView* scroll = enclosingScrollView(input);
  if (adjusted_ && adjusted_ != scroll) restore();
  if (!scroll) return;

  // Window points are screen points: the window is the phone's screen.
  QWidget* window = scroll->window();
  const int keyboardTop = keyboardFrame_.top();
  const int covered = qMax(0, scroll->mapTo(window, QPoint(0, scroll->height())).y() - keyboardTop);
  const QRect kept = keptFrame(input, scroll, window);
  if (covered == 0 || kept.bottom() + 1 + kKeyboardGap <= keyboardTop) return;

  if (!adjusted_) {
    adjusted_ = scroll;
    originalInset_ = scroll->contentInset();
    originalOffset_ = scroll->contentOffset();
  }
  QMargins inset = originalInset_;
  inset.setBottom(qMax(originalInset_.bottom(), covered));
  scroll->setContentInset(inset);
  // In content coordinates; too tall a block shows its top, so the input itself stays in view.
  QRectF wanted = QRectF(kept.translated(-scroll->contentView()->mapTo(window, QPoint(0, 0))));
  wanted.setBottom(wanted.bottom() + kKeyboardGap);
  scroll->scrollRectToVisible(wanted, true);
}

void KeyboardManager::restore() {
  if (!adjusted_) return;
  ScrollView* scroll = adjusted_;
  adjusted_ = nullptr;
  scroll->setContentInset(originalInset_);
  scroll->setContentOffset(originalOffset_, true);
}
