#pragma once

#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

// The whole-process benchmarks' baseline: what Qt Widgets alone costs, one window of the phone's
// size with one label and nothing else. Make it after the application object, then show it.
class BarePhoneWindow {
 public:
  // Called before the application object, as the client rounds a dense screen's scale.
  static void roundScaleAsTheClient() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  }

  BarePhoneWindow(int width, int height) {
    window_.resize(width, height);
    label_ = new QLabel(QStringLiteral("Hello"), &window_);
    label_->move(20, 40);
  }

  QWidget& window() { return window_; }
  QLabel* label() const { return label_; }

 private:
  QWidget window_;
  QLabel* label_ = nullptr;
};
