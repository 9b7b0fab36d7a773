// The base address every operation's address is built on.

#include <gtest/gtest.h>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

TEST(ServerBaseUrl, TheAddressIsKeptWithoutTrailingSlashes) {
  ScopedEngineSeams seams;
  seams.useServerBaseUrl("http://127.0.0.1:8002//");
  EXPECT_EQ(ServerBaseUrl(), "http://127.0.0.1:8002");
}
