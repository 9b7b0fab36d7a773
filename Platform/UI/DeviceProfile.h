#pragma once

#include <QSize>

// The phone the window imitates. Rules that depend on the screen size read it from here, never
// from the desktop's screen.
class DeviceProfile {
 public:
  constexpr DeviceProfile(int width, int height, int statusBarHeight)
      : width_(width), height_(height), statusBarHeight_(statusBarHeight) {}

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  QSize screenSize() const { return {width_, height_}; }
  int statusBarHeight() const { return statusBarHeight_; }

  // 375 x 667 points: the phone the app is laid out for.
  static DeviceProfile standard();
  // 320 x 568 points: the small phone that some layout rules treat apart.
  static DeviceProfile small();

  static DeviceProfile current();
  static void setCurrent(const DeviceProfile& profile);

 private:
  int width_;
  int height_;
  int statusBarHeight_;
};

// Sets a profile for its lifetime (tests of small screens).
class ScopedDeviceProfile {
 public:
  explicit ScopedDeviceProfile(const DeviceProfile& profile);
  ~ScopedDeviceProfile();

 private:
  DeviceProfile previous_;
};
