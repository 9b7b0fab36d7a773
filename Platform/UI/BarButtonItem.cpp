/*
 * Wraps a caller's view, a button made here or an empty space as one bar item. A tap on the button
 * runs trigger(), which calls the stored action; view() hands over the custom view or the button,
 * and null for a space.
 */
#include "Platform/UI/BarButtonItem.h"

#include "Platform/UI/Button.h"

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent) : QObject(parent), customView_(customView) {}

BarButtonItem::BarButtonItem(const QPixmap& image, BarButtonItemStyle style, std::function<void()> action, QObject* parent)
    : QObject(parent), style_(style), action_(std::move(action)) {
  Button* button = makeButton();
  button->setImage(image);
  button->resize(button->sizeHint());
}

BarButtonItem::BarButtonItem(const QString& title, BarButtonItemStyle style, std::function<void()> action, QObject* parent)
    : QObject(parent), style_(style), action_(std::move(action)) {
  Button* button = makeButton();
  button->setTitle(title);
  button->resize(button->sizeHint());
}

BarButtonItem::BarButtonItem(BarButtonSystemItem space, QObject* parent) : QObject(parent), space_(space) {}

BarButtonItem::~BarButtonItem() {
  // Both members are QPointers, so a view that a parent widget has already deleted reads as null
  // here and is not deleted twice.
  delete button_.data();
  delete customView_.data();
}

Button* BarButtonItem::makeButton() {
  auto* button = new Button;
  button->addTarget(ControlEventTouchUpInside, [this](Control*) { trigger(); }, this);
  button_ = button;
  return button;
}

QWidget* BarButtonItem::view() const { return customView_ ? customView_.data() : button_.data(); }

void BarButtonItem::trigger() {
  if (action_) action_();
}
