// The round-trip fixture leaves the engine's seams as the test found them, whatever they were.

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "RoundTripFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include <gtest/gtest.h>

namespace {

class OuterSessionForRoundTrip : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override { return std::nullopt; }
};

// The fixture's set-up and tear-down, as the test runner calls them around a test.
class RoundTripFixtureLifecycle : public RoundTripFixture {
 public:
  void TestBody() override {}
  void run() {
    SetUp();
    EXPECT_NE(ServerBaseUrl(), "http://127.0.0.1:1") << "the fixture points the engine at its server";
    TearDown();
  }
};

TEST(RoundTripFixtureSeams, ArePutBackAsTheTestFoundThem) {
  const auto session = std::make_shared<OuterSessionForRoundTrip>();
  ScopedEngineSeams outer;
  outer.useSession(session).useServerBaseUrl("http://127.0.0.1:1");
  {
    RoundTripFixtureLifecycle fixture;
    fixture.run();
  }
  EXPECT_EQ(EngineHelperSingleton::sharedInstance().netRequestSession(), session);
  EXPECT_EQ(ServerBaseUrl(), "http://127.0.0.1:1");
}

}  // namespace
