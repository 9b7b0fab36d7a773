/*
 * Feeds argument lists to the launch option parser and checks the result. The first test covers
 * which server addresses are taken, ignored or refused, and the second covers the remaining
 * options.
 */
#include "CoreLib/Services/Startup/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

// The server address is taken from the option alone, wherever else "--server" appears.
TEST(LaunchOptions, ServerAddressComesFromTheOptionOnly) {
  struct Case {
    QStringList arguments;
    // Empty when no server option was given, which is not an error. For refused cases it is not
    // compared.
    std::optional<QString> server;
    bool refused;
  };
  const QList<Case> cases = {
      {{"--server", "http://127.0.0.1:8001"}, "http://127.0.0.1:8001", false},
      {{"--server=https://api.example.com/"}, "https://api.example.com/", false},
      {{}, std::nullopt, false},
      // Another option's value, or a positional after "--", is no server address.
      {{"--open-url", "--server=file:///x"}, std::nullopt, false},
      {{"--", "--server=file:///x"}, std::nullopt, false},
      {{"--screenshot", "--server=http://evil.example"}, std::nullopt, false},
      // What the option names must be http or https with a host.
      {{"--server=file:///x"}, std::nullopt, true},
      {{"--server", "http://"}, std::nullopt, true},
      {{"--server", "ftp://example.com"}, std::nullopt, true},
      {{"--server"}, std::nullopt, true},
      {{"--bogus"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // The list starts with the program name, as a real command line does, so the parser does not
    // take the first option for it.
    const LaunchOptions options = LaunchOptions::parse(QStringList{"starfan"} + c.arguments);
    EXPECT_EQ(options.error.has_value(), c.refused);
    if (!c.refused) EXPECT_EQ(options.server, c.server);
    if (c.refused) EXPECT_FALSE(options.error->isEmpty());
  }
}

TEST(LaunchOptions, OpenUrlsScreenshotAndHelp) {
  // The value of the second open-url starts after the first equals sign, so "--server=x" is kept
  // whole as a URL and sets no server.
  const LaunchOptions options = LaunchOptions::parse(
      {"starfan", "--open-url", "starfan://posts?id=1", "--open-url=--server=x", "--screenshot", "/tmp/a.png"});
  ASSERT_FALSE(options.error);
  EXPECT_EQ(options.openUrls, (QStringList{"starfan://posts?id=1", "--server=x"}));
  EXPECT_EQ(options.screenshotPath, "/tmp/a.png");
  EXPECT_FALSE(options.server);
  EXPECT_FALSE(options.helpRequested);

  // Asking for help is reported through a flag and a text, leaving it to the caller to show them.
  const LaunchOptions help = LaunchOptions::parse({"starfan", "--help"});
  EXPECT_TRUE(help.helpRequested);
  EXPECT_TRUE(help.helpText.contains("--open-url"));
}

}  // namespace
