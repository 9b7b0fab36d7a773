/*
 * Collects button titles, builds the panel from them when shown, and slides it in from below the
 * bottom edge. A tap or a cancel sets dismissing_ first, so only the first one counts, then tells
 * the delegate and ends in close(), which hides the sheet, reports the dismissal and queues the
 * deletion. The delegate may delete the sheet in a callback, so a QPointer is checked afterwards.
 */
#include "Platform/UI/ActionSheet.h"

#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kButtonHeight = 50;
}  // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : title_(title) {
  delegate_.set(delegate);
  // Insertion order fixes the indexes: Delete, then Copy and Move, then Cancel get 0, 1, 2 and 3.
  // An empty destructive or cancel title adds no button and leaves its index at -1.
  if (!destructiveButtonTitle.isEmpty()) destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
  for (const QString& other : otherButtonTitles) addButtonWithTitle(other);
  if (!cancelButtonTitle.isEmpty()) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
}

int ActionSheet::addButtonWithTitle(const QString& title) {
  titles_.append(title);
  return int(titles_.size()) - 1;
}

void ActionSheet::showInView(QWidget* view) {
  if (shown_) return;
  if (!view) {
    Log::line(QStringLiteral("An action sheet cannot show without a view: %1").arg(title_));
    return;
  }
  build();
  // In a window the sheet covers and blocks all of it (tab bar and navigation bar included), as an
  // alert does; a view in no window gets it over the view alone.
  if (auto* window = qobject_cast<Window*>(view->window())) {
    showOverWindow(window, ViewController::controllerHoldingView(view));
  } else {
    setParent(view);
    setGeometry(view->rect());
    View::pinToSuperviewEdges(this);
    QWidget::show();
    raise();
    shown_ = true;
  }
  const QRect frame = panelFrame();
  // Starts one panel height too low: in a 320 by 480 sheet a 200 high panel rests at y 280 and
  // begins its slide at y 480, just out of sight.
  panel_->setGeometry(frame.translated(0, frame.height()));
  Animation::animate(kAnimationDuration, {Tween::frame(panel_, frame)});
}

QRect ActionSheet::panelFrame() const {
  // A wrapping title is as tall as its text at the sheet's width.
  const int h = !panel_ ? 0 : panel_->hasHeightForWidth() ? panel_->heightForWidth(width()) : panel_->sizeHint().height();
  return QRect(0, height() - h, width(), h);
}

void ActionSheet::build() {
  panel_ = new QWidget(this);
  View::setBackgroundColor(panel_, QColor(0xEF, 0xEF, 0xF4));
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  if (!title_.isEmpty()) {
    auto* label = new Label(title_);
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(44);
    View::setBackgroundColor(label, Qt::white);
    label->setTextColor(QColor(0x8F, 0x8E, 0x94));
    column->addWidget(label);
  }
  // The buttons come from titles_ as it stands now; a title added later gets no widget. Each
  // handler captures i by value, so it reports the index in titles_, not the place on screen.
  for (int i = 0; i < titles_.size(); ++i) {
    auto* button = new Button;
    button->setTitle(titles_.at(i));
    button->setTitleColor(i == destructiveIndex_ ? QColor(0xFF, 0x3B, 0x30) : QColor(Qt::black));
    View::setBackgroundColor(button, Qt::white);
    button->setFixedHeight(kButtonHeight);
    button->addTarget(ControlEventTouchUpInside, [this, i](Control*) { dismissWithClickedButtonIndex(i, true); }, this);
    buttons_.append(button);
  }
  for (int i = 0; i < buttons_.size(); ++i)
    if (i != cancelIndex_) column->addWidget(buttons_.at(i));
  // The upper bound matters because setCancelButtonIndex takes any number. With three buttons and
  // cancel index 1 the column shows 0, 2, 1.
  if (cancelIndex_ >= 0 && cancelIndex_ < buttons_.size()) {
    column->addSpacing(6);
    column->addWidget(buttons_.at(cancelIndex_));
  }
  panel_->show();
}

void ActionSheet::resizeEvent(QResizeEvent*) {
  if (panel_) panel_->setGeometry(panelFrame());
}

void ActionSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

void ActionSheet::mouseReleaseEvent(QMouseEvent* event) {
  // A release inside the panel but on no button must not count as the background.
  if (panel_ && panel_->geometry().contains(event->position().toPoint())) return;
  if (cancelIndex_ >= 0) dismissWithClickedButtonIndex(cancelIndex_, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated) {
  if (dismissing_) return;
  dismissing_ = true;
  QPointer<ActionSheet> self(this);
  if (auto* d = delegate_.get()) d->actionSheetClickedButtonAtIndex(this, index);
  if (self) close(index, animated);
}

// Unlike a tap, this sends actionSheetCancel in place of the click and closes without animation,
// so did-dismiss follows before it returns, with index -1 if there is no cancel button.
void ActionSheet::cancel() {
  if (dismissing_) return;
  dismissing_ = true;
  QPointer<ActionSheet> self(this);
  if (auto* d = delegate_.get()) d->actionSheetCancel(this);
  if (self) close(cancelIndex_, false);
}

void ActionSheet::screenWentAway() { cancel(); }

void ActionSheet::close(int index, bool animated) {
  QPointer<ActionSheet> self(this);
  auto finish = [self, index](bool) {
    if (!self) return;
    self->hide();
    self->shown_ = false;
    if (auto* d = self->delegate_.get()) d->actionSheetDidDismissWithButtonIndex(self, index);
    if (self) {
      self->setParent(nullptr);
      // Without animation this runs inside close(), so deleting at once would destroy the sheet
      // while its own methods are still running.
      MainQueue::async([self] { delete self.data(); });
    }
  };
  if (!animated || !panel_) {
    finish(true);
    return;
  }
  Animation::animate(kAnimationDuration, {Tween::frame(panel_, panelFrame().translated(0, panelFrame().height()))}, finish);
}
