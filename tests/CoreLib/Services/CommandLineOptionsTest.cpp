// The client's command line: only the parser's own reading of --server names the server.

#include "CoreLib/Services/Startup/CommandLineOptions.h"

#include <gtest/gtest.h>

namespace {

// One command line and the expected reading of it. In rows that are not valid, the server and the
// addresses to open are not compared.
struct OptionsCase {
  const char* name;
  QStringList arguments;  // after the program's name
  bool valid;
  QString server;  // null: no server address taken
  QStringList openUrls;
};

}  // namespace

// The rows show that position decides: text that looks like the server option is plain data when
// it follows --open-url or the "--" that ends the options. An address needs http or https and a
// host. With several addresses the last one counts, yet a bad one anywhere refuses the whole line,
// even if a good one follows.
TEST(CommandLineOptions, OnlyTheServerOptionItselfNamesTheServer) {
  const OptionsCase cases[] = {
      {"no options", {}, true, QString(), {}},
      {"separate value", {"--server", "http://127.0.0.1:8001"}, true, "http://127.0.0.1:8001", {}},
      {"joined value, https", {"--server=https://api.example.com/"}, true, "https://api.example.com/", {}},
      {"the last of two addresses", {"--server=http://a.example", "--server=http://b.example"}, true, "http://b.example", {}},
      {"an open-url value that looks like the option", {"--open-url", "--server=file:///x"}, true, QString(),
       {"--server=file:///x"}},
      {"after the end of options", {"--", "--server=file:///x"}, true, QString(), {}},
      {"after the end of options, separate", {"--", "--server", "file:///x"}, true, QString(), {}},
      {"open-url before a real server", {"--open-url=starfan://posts/1", "--server", "http://127.0.0.1:9"}, true,
       "http://127.0.0.1:9", {"starfan://posts/1"}},
      {"a file address", {"--server=file:///x"}, false, QString(), {}},
      {"no scheme", {"--server", "127.0.0.1:8001"}, false, QString(), {}},
      {"no host", {"--server", "http://"}, false, QString(), {}},
      {"another scheme", {"--server=ftp://example.com"}, false, QString(), {}},
      {"empty", {"--server="}, false, QString(), {}},
      {"a bad one among good ones", {"--server=file:///x", "--server=http://ok.example"}, false, QString(), {}},
      {"no value", {"--server"}, false, QString(), {}},
      {"an unknown option", {"--serverx=http://a.example"}, false, QString(), {}},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The parser expects the program's name first, so it is put in front of each row's arguments.
    const CommandLineOptions options = CommandLineOptions::parse(QStringList{"starfan"} + c.arguments);
    EXPECT_EQ(options.isValid(), c.valid) << options.errorText().toStdString();
    // An error text must be present exactly when the line is refused, so a caller can print it
    // without a check of its own.
    EXPECT_EQ(options.errorText().isEmpty(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(options.serverBaseUrl(), c.server);
    // Qt treats a null string and an empty one as equal, so the comparison above can't tell them
    // apart. Null is what says that no server was named.
    EXPECT_EQ(options.serverBaseUrl().isNull(), c.server.isNull());
    EXPECT_EQ(options.openUrls(), c.openUrls);
  }
}

TEST(CommandLineOptions, HelpAndScreenshot) {
  const CommandLineOptions help = CommandLineOptions::parse({"starfan", "--help"});
  EXPECT_TRUE(help.isHelpRequested());
  EXPECT_TRUE(help.helpText().contains("--server <URL>"));

  const CommandLineOptions shot = CommandLineOptions::parse({"starfan", "--screenshot", "/tmp/a.png"});
  EXPECT_FALSE(shot.isHelpRequested());
  EXPECT_EQ(shot.screenshotPath(), "/tmp/a.png");
  // Without the option the path is null, which tells "no screenshot wanted" from a path that was
  // given.
  EXPECT_TRUE(CommandLineOptions::parse({"starfan"}).screenshotPath().isNull());
}

// The Weibo API's address for a stand-in obeys the same rule as the server's.
TEST(CommandLineOptions, TheWeiboApiAddressIsCheckedLikeTheServers) {
  // The same kind of row as for the server, reduced to the one address under test.
  struct Row {
    const char* name;
    QStringList arguments;
    bool valid;
    QString weiboApi;
  };
  const Row rows[] = {
      {"none", {}, true, QString()},
      {"given", {"--weibo-api", "http://127.0.0.1:8765/"}, true, "http://127.0.0.1:8765/"},
      {"a file address", {"--weibo-api=file:///x"}, false, QString()},
      {"as an open-url value", {"--open-url", "--weibo-api=file:///x"}, true, QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLineOptions options = CommandLineOptions::parse(QStringList{"starfan"} + row.arguments);
    EXPECT_EQ(options.isValid(), row.valid) << options.errorText().toStdString();
    if (!row.valid) {
      // Two options take an address, so the message has to begin with the name of the one that was
      // refused.
      EXPECT_TRUE(options.errorText().startsWith("--weibo-api needs")) << options.errorText().toStdString();
      continue;
    }
    EXPECT_EQ(options.weiboApiBaseUrl(), row.weiboApi);
    EXPECT_EQ(options.weiboApiBaseUrl().isNull(), row.weiboApi.isNull());
  }
}
