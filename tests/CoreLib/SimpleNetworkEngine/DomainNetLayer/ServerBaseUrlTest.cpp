// The base address from the command line.

#include <gtest/gtest.h>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

TEST(ServerBaseUrl, CommandLineOptionReplacesTheAddress) {
  const QString before = ServerBaseUrl();
  const std::pair<QStringList, QString> cases[] = {
      {{"starfan", "--server", "http://127.0.0.1:8001"}, "http://127.0.0.1:8001"},
      {{"starfan", "--server=http://127.0.0.1:8002/"}, "http://127.0.0.1:8002"},
      {{"starfan", "--other", "x"}, "http://127.0.0.1:8002"},
      {{"starfan", "--server"}, "http://127.0.0.1:8002"},
  };
  for (const auto& [arguments, expected] : cases) {
    setServerBaseUrlFromArguments(arguments);
    EXPECT_EQ(ServerBaseUrl(), expected) << arguments.join(' ').toStdString();
  }
  setServerBaseUrl(before);
}
