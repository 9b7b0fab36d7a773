#pragma once

#include "ComposeFixture.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include <optional>

// The composing screens against the sample server, sent by a fan of the sample data (the session the
// engine signs requests with); the post submitter starts and ends each test empty.
class ComposeSampleServerFixture : public SampleServerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs until the screen shows a toast (or the wait gives up).
  bool waitForToast() {
    return waitUntil([this] { return !f->toasts().isEmpty(); });
  }

  std::optional<ScopedEngineSeams> session;
  std::optional<ComposeFixture> f;
};
