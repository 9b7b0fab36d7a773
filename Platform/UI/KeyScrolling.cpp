#include "Platform/UI/KeyScrolling.h"

#include "Platform/UI/ScrollView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <initializer_list>

namespace {

// The part of `view` the window shows, clipped by every view it lies in, in the window's points.
QRect shownRectOf(const QWidget* view, const QWidget* window) {
  QRect shown = view->rect();
  for (const QWidget* w = view; w != window; w = w->parentWidget()) {
    if (!w->parentWidget()) return {};
    shown = shown.translated(w->pos()) & w->parentWidget()->rect();
  }
  return shown;
}

// The innermost list around `widget` that keys may scroll.
ScrollView* keyListAround(QWidget* widget, const QWidget* window) {
  for (QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (auto* list = qobject_cast<ScrollView*>(w); list && list->scrollsByKeys()) return list;
  return nullptr;
}

// Whether a touch somewhere in `shown` (window points) would reach `list`: a screen, a popup or a HUD
// over all of it hides it, a HUD that only informs (which lets touches through) does not. A list that
// takes no touches (while its page loads) takes no keys either.
bool reachable(ScrollView* list, QWidget* window, const QRect& shown) {
  const QPoint c = shown.center();
  const int dx = shown.width() / 4, dy = shown.height() / 4;
  for (const QPoint& p : {c, c + QPoint(-dx, -dy), c + QPoint(dx, -dy), c + QPoint(-dx, dy), c + QPoint(dx, dy)}) {
    QWidget* hit = window->childAt(p);
    if (hit && (hit == list || list->isAncestorOf(hit))) return true;
  }
  return false;
}

// Whether `focus` takes typed text: an editable line or text box (the kit's fields are built on them).
bool takesTypedText(const QWidget* focus) {
  if (const auto* line = qobject_cast<const QLineEdit*>(focus)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(focus)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus)) return !plain->isReadOnly();
  return false;
}

}  // namespace

ScrollView* KeyScrolling::listForKeys(QWidget* window) {
  if (!window) return nullptr;
  // Keys a focused view left (a web page has no use for the arrows) belong to the list it sits in.
  if (QWidget* focus = window->focusWidget(); focus && focus->isVisible() && window->isAncestorOf(focus))
    if (ScrollView* around = keyListAround(focus, window)) return around;
  const QPoint pointer = window->mapFromGlobal(QCursor::pos());
  if (window->rect().contains(pointer))
    if (ScrollView* hovered = keyListAround(window->childAt(pointer), window)) return hovered;
  ScrollView* largest = nullptr;
  qint64 largestArea = 0;
  for (ScrollView* list : window->findChildren<ScrollView*>()) {
    if (!list->isVisible() || !list->scrollsByKeys()) continue;
    const QRect shown = shownRectOf(list, window);
    const qint64 area = qint64(shown.width()) * shown.height();
    if (area <= largestArea || !reachable(list, window, shown)) continue;
    largest = list;
    largestArea = area;
  }
  return largest;
}

bool KeyScrolling::scrollListOf(QWidget* window, const QKeyEvent& event) {
  // A text input takes typed text (a read-only one does not): the keys are for it.
  if (QWidget* focus = window ? window->focusWidget() : nullptr; focus && takesTypedText(focus)) return false;
  ScrollView* list = listForKeys(window);
  return list && list->scrollByKey(event);
}
