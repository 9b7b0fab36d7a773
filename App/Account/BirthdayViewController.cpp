/*
 * Lays out the birthday sheet by hand and runs its opening and closing animations. loadView()
 * builds the widgets and a layout constant whose callback turns a bottom distance into the panel's
 * geometry; viewDidLoad() then connects the buttons and sets the picker's limits. Appearing starts
 * presentView(), and each way of closing goes through dismissView(), which leaves the screen when
 * its animation ends. The dismissing_ flag links the two: closing sets it and the next opening
 * clears it, so one sheet can be used repeatedly.
 */
#include "App/Account/BirthdayViewController.h"

#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kPickerBarHeight = 44;
// The column has no margins or spacing, so bar plus picker is the full height. The panel is placed
// with setGeometry(), so a row added to the column must be added here too.
constexpr int kPanelHeight = kPickerBarHeight + DatePicker::kHeight;
const QColor kDimmed(0, 0, 0, 128);
const QColor kBarText(0xff, 0x6f, 0x8e);
const QColor kBarGround(0xf7, 0xf7, 0xf7);

Button* makeBarButton(const QString& title) {
  auto* button = new Button;
  button->setTitle(title);
  button->setTitleColor(kBarText);
  button->setTitleFont(Font::system(16));
  button->setFixedSize(64, kPickerBarHeight);
  return button;
}
}  // namespace

BirthdayViewController::BirthdayViewController(QObject* parent) : ViewController(parent) {
  // The profile screen stays in sight behind the dimmed background.
  setModalPresentationStyle(ModalPresentationOverFullScreen);
}

// The date is stored even when the view isn't loaded yet; viewDidLoad() applies it then.
void BirthdayViewController::setBirthdayDate(const QDateTime& birthdayDate) {
  birthdayDate_ = birthdayDate;
  if (isViewLoaded()) applyBirthdayDate();
}

void BirthdayViewController::applyBirthdayDate() {
  if (birthdayDate_.isValid() && datePicker_) datePicker_->setDate(birthdayDate_);
}

void BirthdayViewController::loadView() {
  auto* root = new QWidget;
  root->setAttribute(Qt::WA_StyledBackground, false);
  setView(root);

  // Created before the panel on purpose: later siblings lie on top in Qt, so the panel covers this
  // full-size button and taps on the panel don't close the sheet.
  cancelBGButton_ = new Button(root);
  View::pinToSuperviewEdges(cancelBGButton_);

  auto* panel = new QWidget(root);
  View::setBackgroundColor(panel, Qt::white);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget;
  bar->setFixedHeight(kPickerBarHeight);
  View::setBackgroundColor(bar, kBarGround);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 4, 0);
  cancelButton_ = makeBarButton(QStringLiteral("取消"));
  confirmButton_ = makeBarButton(QStringLiteral("确定"));
  barRow->addWidget(cancelButton_);
  barRow->addStretch(1);
  barRow->addWidget(confirmButton_);
  column->addWidget(bar);

  datePicker_ = new DatePicker;
  datePicker_->setDatePickerMode(DatePickerModeDate);
  column->addWidget(datePicker_);
  panel_ = panel;

  // Closed until the first opening, as after a close.
  m_viewToButtomLayout_ = new LayoutConstant(this, kHiddenBottom, [this](qreal bottom) {
    if (!panel_ || !isViewLoaded()) return;
    const int width = view()->width();
    // In a view 800 high, a bottom of 0 gives y = 800 - kPanelHeight, and -300 gives y = 1100 -
    // kPanelHeight, which is 300 lower.
    panel_->setGeometry(0, view()->height() - kPanelHeight - qRound(bottom), width, kPanelHeight);
  });
}

void BirthdayViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // The latest date on offer is the moment the sheet was made, not the moment it is shown.
  datePicker_->setMaximumDate(Scheduler::current().now());
  QPointer<BirthdayViewController> self(this);
  // Shared by the background and the cancel button; it leaves viewModel_ untouched.
  const auto close = [self](Control*) {
    if (self) self->dismissView();
  };
  cancelBGButton_->addTarget(ControlEventTouchUpInside, close, this);
  cancelButton_->addTarget(ControlEventTouchUpInside, close, this);
  confirmButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        self->viewModel_.setDate(self->datePicker_->date());
        self->dismissView();
      },
      this);
  // Comes after the maximum date, so the limit is already in place when the starting date reaches
  // the picker.
  applyBirthdayDate();
}

void BirthdayViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  presentView();
}

void BirthdayViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // The panel's geometry is absolute and in no layout, so it must be worked out again whenever the
  // view's size changes.
  m_viewToButtomLayout_->apply();
}

void BirthdayViewController::presentView() {
  // Without this reset, a sheet opened a second time would ignore every request to close.
  dismissing_ = false;
  View::setBackgroundColor(view(), Qt::transparent);
  Animation::animate(kPresentDuration,
                     {m_viewToButtomLayout_->tweenTo(0), Tween::backgroundColor(view(), kDimmed)});
}

void BirthdayViewController::dismissView() {
  // A second tap or Esc during the slide-out would otherwise start another animation and dismiss
  // twice.
  if (dismissing_) return;
  dismissing_ = true;
  QPointer<BirthdayViewController> self(this);
  Animation::animate(kDismissDuration,
                     {m_viewToButtomLayout_->tweenTo(kHiddenBottom), Tween::backgroundColor(view(), Qt::transparent)},
                     [self](bool) {
                       // Not animated, because the panel has already slid out by now. The pointer
                       // is checked since the sheet may be destroyed while the animation runs.
                       if (self) self->dismissViewControllerAnimated(false);
                     });
}
