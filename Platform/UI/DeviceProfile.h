#pragma once

#include <QSize>

// The phone the window imitates. Rules that depend on the screen size read it from here, never
// from the desktop's screen.
class DeviceProfile {
 public:
  constexpr DeviceProfile(int width, int height, int statusBarHeight, int keyboardHeight = 0)
      : width_(width), height_(height), statusBarHeight_(statusBarHeight), keyboardHeight_(keyboardHeight) {}

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  QSize screenSize() const { return {width_, height_}; }
  int statusBarHeight() const { return statusBarHeight_; }
  // The on-screen keyboard's height. 0 on the desktop, where typing needs no keyboard on screen;
  // tests give it a phone's height so layouts that ride on the keyboard are exercised.
  int keyboardHeight() const { return keyboardHeight_; }
  DeviceProfile withKeyboardHeight(int height) const { return {width_, height_, statusBarHeight_, height}; }

  // The phone keyboard with its candidate bar for Chinese input.
  static constexpr int kPhoneKeyboardHeight = 258;

  // 375 x 667 points: the phone the app is laid out for.
  static DeviceProfile standard();
  // 320 x 568 points: the small phone that some layout rules treat apart.
  static DeviceProfile small();
  // Whether this is the small phone's screen.
  bool isSmallPhone() const { return screenSize() == small().screenSize(); }

  static DeviceProfile current();
  static void setCurrent(const DeviceProfile& profile);

 private:
  int width_;
  int height_;
  int statusBarHeight_;
  int keyboardHeight_;
};

// Sets a profile for its lifetime (tests of small screens).
class ScopedDeviceProfile {
 public:
  explicit ScopedDeviceProfile(const DeviceProfile& profile);
  ~ScopedDeviceProfile();

 private:
  DeviceProfile previous_;
};
