/*
 * Holds one profile for the whole process, the 375 x 667 one until setCurrent() replaces it;
 * current() returns a copy, which does not follow later changes.
 */
#include "Platform/UI/DeviceProfile.h"

namespace {
DeviceProfile& currentProfile() {
  static DeviceProfile profile = DeviceProfile::standard();
  return profile;
}
}  // namespace

DeviceProfile DeviceProfile::standard() { return {375, 667, 20}; }
DeviceProfile DeviceProfile::small() { return {320, 568, 20}; }
DeviceProfile DeviceProfile::current() { return currentProfile(); }
void DeviceProfile::setCurrent(const DeviceProfile& profile) { currentProfile() = profile; }

ScopedDeviceProfile::ScopedDeviceProfile(const DeviceProfile& profile) : previous_(DeviceProfile::current()) {
  DeviceProfile::setCurrent(profile);
}
// Puts back what was current at construction, so nested scopes must end in reverse order.
ScopedDeviceProfile::~ScopedDeviceProfile() { DeviceProfile::setCurrent(previous_); }
