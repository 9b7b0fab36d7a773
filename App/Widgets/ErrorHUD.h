#pragma once

#include <QString>

class ProgressHUD;
class QWidget;

// The account pages' message for input or a request that went wrong: a HUD over `on` with the
// picture "erroneous_mark.png" and the text as its label, shown animated and hidden animated after
// 1.5 s in sight, then removed. Every call makes a new one, which takes its turn among the window's
// messages (ProgressHUD): given the key of what it answers, it takes the place of the message with
// that key; otherwise, while another message shows, it waits and then shows for its whole time.
class ErrorHUD {
 public:
  static constexpr double kHideDelay = 1.5;
  static constexpr const char* kImageName = "erroneous_mark.png";

  // Null when there is no view to show it on.
  static ProgressHUD* show(QWidget* on, const QString& text, const QString& messageKey = QString());
};
