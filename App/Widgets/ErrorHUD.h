#pragma once

#include <QString>

class ProgressHUD;
class QWidget;

// The input pages' warning: a HUD on `on` with the "erroneous_mark.png" picture and `text` as its
// label, faded in and hidden (and removed) by itself after kHideDelay seconds. Each call makes a
// new HUD; the caller may keep the one answered.
class ErrorHUD {
 public:
  static constexpr double kHideDelay = 1.5;
  static constexpr const char* kImageName = "erroneous_mark.png";

  static ProgressHUD* show(QWidget* on, const QString& text);
};
