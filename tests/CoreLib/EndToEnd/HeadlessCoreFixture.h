#pragma once

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedFreshLaunch/ScopedFreshLaunch.h"

#include <QString>

#include <memory>
#include <optional>

class DeclaredObject;

// The headless app against the sample server: launched by the start-up initialiser as the
// application delegate launches it, in virtual time, as the first launch of a new process on a
// device it never ran on (ScopedFreshLaunch). Requests go
// through the request engine and the HTTP layer, so every answer passes the caches' side effects.
class HeadlessCoreFixture : public SampleServerFixture {
 protected:
  static constexpr const char* kStarId = "5a3c9e1d7b2f40c8e6d19a47";
  static constexpr const char* kFanId = "5a3c9e1d7b2f40c8e6d10001";
  static constexpr const char* kFanPhone = "13800000001";

  // The start-up initialiser, once per process.
  void launch();
  // What a new process finds in the same folders: the archives read again by the services that
  // read them at start-up.
  void relaunch();
  // The app quitting: the termination notification, as the application posts it.
  void quit();

  struct Answer {
    std::shared_ptr<BaseModel> bean;
    std::optional<ErrorBean> error;
  };
  // Sends the request through the engine and waits until it has ended.
  Answer send(std::shared_ptr<DeclaredObject> bean);

  // Waits until the sample server has received `count` requests to `path`.
  bool waitForRequestsTo(const QString& path, size_t count);

  ScopedVirtualScheduler& clock() { return clock_; }

 private:
  ScopedVirtualScheduler clock_{QDateTime(QDate(2025, 12, 12), QTime(10, 0))};
  // Its services' timers run on the clock: they go first.
  ScopedFreshLaunch launch_;
};
