#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Singleton.h"

// Whether the status strip shows network activity. The HTTP layer counts its running transfers
// here; once switched on (start-up does it), the indicator is visible while at least one runs.
// Main thread only.
class NetworkActivityIndicatorManager : public Singleton<NetworkActivityIndicatorManager> {
  friend class Singleton<NetworkActivityIndicatorManager>;

 public:
  static NetworkActivityIndicatorManager& sharedManager() { return sharedInstance(); }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  int activityCount() const { return activityCount_; }
  void incrementActivityCount();
  // Never below zero.
  void decrementActivityCount();

  const Observable<bool>& isNetworkActivityIndicatorVisible() const { return visible_; }

 private:
  NetworkActivityIndicatorManager() = default;
  void updateVisibility();

  bool enabled_ = false;
  int activityCount_ = 0;
  Observable<bool> visible_{false};
};

// One running transfer, counted for as long as the object lives.
class NetworkActivity {
 public:
  NetworkActivity() { NetworkActivityIndicatorManager::sharedManager().incrementActivityCount(); }
  ~NetworkActivity() { NetworkActivityIndicatorManager::sharedManager().decrementActivityCount(); }
  NetworkActivity(const NetworkActivity&) = delete;
  NetworkActivity& operator=(const NetworkActivity&) = delete;
};
