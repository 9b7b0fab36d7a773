#pragma once

#include "CoreLib/ViewModels/DateViewModel.h"
#include "Platform/UI/ViewController.h"

#include <QDateTime>
#include <QPointer>

class Button;
class DatePicker;
class LayoutConstant;

// The birthday sheet (storyboard "Main", "BirthdayActivity"): a date picker on a panel that slides
// up from the bottom edge over a dimmed background. The opener keeps one sheet, gives it a
// starting date and presents it without animation; the sheet animates itself in when it has
// appeared and out before it dismisses itself. Confirm puts the picker's date into viewModel() and
// closes; cancel and a tap on the dimmed area only close. The picker keeps its position between
// openings; only a new birthdayDate moves it. Its latest date is the moment the view loaded.
class BirthdayViewController : public ViewController {
  Q_OBJECT
 public:
  // How far the panel's bottom edge sits below the screen's while closed.
  static constexpr qreal kHiddenBottom = -300;
  static constexpr double kPresentDuration = 0.3;
  static constexpr double kDismissDuration = 0.5;

  explicit BirthdayViewController(QObject* parent = nullptr);

  DateViewModel* viewModel() { return &viewModel_; }

  QDateTime birthdayDate() const { return birthdayDate_; }
  // Moves the picker to the date (now, or when the view loads); an invalid date is ignored.
  void setBirthdayDate(const QDateTime& birthdayDate);

  DatePicker* datePicker() const { return datePicker_; }
  Button* confirmButton() const { return confirmButton_; }
  Button* cancelButton() const { return cancelButton_; }
  Button* cancelBGButton() const { return cancelBGButton_; }
  QWidget* panel() const { return panel_; }
  // The panel's bottom edge against the screen's: 0 resting on it, kHiddenBottom below it.
  LayoutConstant* viewToButtomLayout() const { return m_viewToButtomLayout_; }

  // Slides the panel in and dims the background.
  void presentView();
  // Slides the panel out, clears the background, then dismisses the sheet without animation.
  void dismissView();
  // Esc closes the sheet as cancel does, without taking the picker's date: dismissView().
  void goBackAction() override { dismissView(); }

 protected:
  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void applyBirthdayDate();

  DateViewModel viewModel_;
  QDateTime birthdayDate_;
  QPointer<QWidget> panel_;
  DatePicker* datePicker_ = nullptr;
  Button* confirmButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  Button* cancelBGButton_ = nullptr;
  LayoutConstant* m_viewToButtomLayout_ = nullptr;
  bool dismissing_ = false;
};
