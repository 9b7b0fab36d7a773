#pragma once

#include "ShellFixture.h"

#include "CoreLib/Services/Session/LoginManager.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include <optional>

// The shell against the in-process sample server, with the list cache on and every user-bearing
// answer stored as the logged-in user, as start-up wires it. A test logs a sample user in with
// `logIn(phone)`; whoever is logged in is logged out after it.
class SampleServerShellFixture : public SampleServerFixture {
 protected:
  // A fan of the sample data: "星光", level 3, 420 of 600 experience, 120 coins, 42 contribution, and
  // a coin history of 25 entries, newest first.
  static constexpr const char* kFanPhone = "13800000001";

  void SetUp() override {
    SampleServerFixture::SetUp();
    app.emplace();
    seams.emplace();
    seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
  }
  void TearDown() override {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    seams.reset();
    app.reset();
    SampleServerFixture::TearDown();
  }

  std::optional<ShellFixture> app;
  std::optional<ScopedEngineSeams> seams;
};
