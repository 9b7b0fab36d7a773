/*
 * Builds a fixed-width box of labels, fields and buttons when shown, and takes it down after a
 * tap. build() reads the titles and the style, so they must be set before show(). On dismissal
 * dismissing_ lets only the first call through, the delegate is told, the alert fades and its
 * deletion is queued. The delegate may delete the alert in a callback, so a QPointer is checked
 * after each.
 */
#include "Platform/UI/AlertView.h"

#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kBoxWidth = 270;
const QColor kButtonBlue(0x00, 0x7A, 0xFF);
}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : title_(title), message_(message) {
  delegate_.set(delegate);
  if (!cancelButtonTitle.isEmpty()) {
    titles_.append(cancelButtonTitle);
    cancelIndex_ = 0;
  }
  titles_.append(otherButtonTitles);
}

int AlertView::addButtonWithTitle(const QString& title) {
  titles_.append(title);
  return int(titles_.size()) - 1;
}

// With only a cancel button the candidate is 1, past the end of a list of one, so the answer is
// -1; without a cancel button it is 0, or -1 when there are no buttons.
int AlertView::firstOtherButtonIndex() const {
  const int first = cancelIndex_ == 0 ? 1 : 0;
  return first < titles_.size() ? first : -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) { style_ = style; }

// The fields are made by build(), so this is null before show(), as it is for an index out of
// range.
QLineEdit* AlertView::textFieldAtIndex(int index) const { return fields_.value(index); }

void AlertView::show() {
  Window* window = Window::keyWindow();
  if (!window) {
    Log::line(QStringLiteral("An alert cannot show without a window: %1").arg(title_));
    return;
  }
  // The box must exist before the overlay is laid out, because resizeEvent is what centres it.
  build();
  showOverWindow(window, window->visibleViewController());
}

void AlertView::build() {
  box_ = new QWidget(this);
  View::setBackgroundColor(box_, QColor(0xF7, 0xF7, 0xF7));
  auto* column = new QVBoxLayout(box_);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(6);
  for (auto [text, bold] : {std::pair{title_, true}, std::pair{message_, false}}) {
    if (text.isEmpty()) continue;
    auto* label = new Label(text);
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(16, 0, 16, 0);
    label->setFont(Font::system(bold ? 17 : 13, bold ? QFont::Bold : QFont::Normal));
    column->addWidget(label);
  }
  // Login and password gives two fields, default none, the secure and plain styles one. Only the
  // secure field and the second login field hide what is typed.
  const int fieldCount = style_ == AlertViewStyleLoginAndPasswordInput ? 2 : (style_ == AlertViewStyleDefault ? 0 : 1);
  for (int i = 0; i < fieldCount; ++i) {
    auto* field = new QLineEdit;
    if (style_ == AlertViewStyleSecureTextInput || (style_ == AlertViewStyleLoginAndPasswordInput && i == 1))
      field->setEchoMode(QLineEdit::Password);
    fields_.append(field);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(field);
    column->addLayout(row);
  }
  column->addSpacing(10);

  for (int i = 0; i < titles_.size(); ++i) {
    auto* button = new Button;
    button->setTitle(titles_.at(i));
    button->setTitleColor(kButtonBlue);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setBold(i == cancelIndex_);
    button->setTitleFont(font);
    button->setFixedHeight(44);
    button->addTarget(ControlEventTouchUpInside, [this, i](Control*) { dismissWithClickedButtonIndex(i, true); }, this);
    buttons_.append(button);
  }
  // A pair needs no reordering, since a cancel button has index 0 and so comes first. Three
  // buttons with a cancel are stacked 1, 2, 0.
  if (buttons_.size() == 2) {
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(buttons_.at(0));
    row->addWidget(buttons_.at(1));
    column->addLayout(row);
  } else {
    // Stacked: the cancel button goes last.
    for (int i = 0; i < buttons_.size(); ++i)
      if (i != cancelIndex_) column->addWidget(buttons_.at(i));
    if (cancelIndex_ >= 0) column->addWidget(buttons_.at(cancelIndex_));
  }
  box_->setFixedWidth(kBoxWidth);
  box_->adjustSize();
  box_->show();
}

void AlertView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

void AlertView::resizeEvent(QResizeEvent*) {
  // In a 320 wide overlay the 270 wide box sits at x (320 - 270) / 2 = 25.
  if (box_) box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
  if (dismissing_) return;
  dismissing_ = true;
  QPointer<AlertView> self(this);
  if (auto* d = delegate_.get()) d->alertViewClickedButtonAtIndex(this, index);
  if (!self) return;
  // Reads the delegate again, as the click callback may have replaced it.
  if (auto* d = delegate_.get()) d->alertViewWillDismissWithButtonIndex(this, index);
  if (!self) return;
  auto finish = [self, index](bool) {
    if (!self) return;
    self->hide();
    self->shown_ = false;
    if (auto* d = self->delegate_.get()) d->alertViewDidDismissWithButtonIndex(self, index);
    // Only an alert whose parent is a Window is freed here. The deletion is queued because an
    // unanimated dismissal runs finish while this method is still on the stack.
    if (self && self->parent() && qobject_cast<Window*>(self->parent())) {
      self->setParent(nullptr);
      MainQueue::async([self] { delete self.data(); });
    }
  };
  if (!animated) {
    finish(true);
    return;
  }
  Animation::animate(kDismissDuration, {Tween::alpha(this, 0.0)}, finish);
}
