// The client's command line, which another app may hand over: the input's lines are the arguments
// after the program's name. Whatever they are, the arguments are read or refused, and an address
// that is taken (the server's, Weibo's) is an http or https address with a host, named by its own
// option wherever it stands.

#include "FuzzSupport.h"

#include "CoreLib/Services/Startup/CommandLineOptions.h"

#include <QUrl>

namespace {

// Whether `option` itself stands among the arguments (not as another option's value, not after "--").
bool names(const QStringList& arguments, const QString& option) {
  const QString joined = option + QLatin1Char('=');
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    if (argument == option || argument.startsWith(joined)) return true;
    // An option taking a value swallows the next argument whatever it says ("--" included).
    if (argument == QLatin1String("--open-url") || argument == QLatin1String("--screenshot") ||
        argument == QLatin1String("--server") || argument == QLatin1String("--weibo-api")) {
      ++i;
    }
  }
  return false;
}

void checkAddress(const QString& address, const QStringList& arguments, const QString& option) {
  if (address.isNull()) return;
  FUZZ_CHECK(CommandLineOptions::isServerBaseUrl(address));
  const QUrl url(address);
  FUZZ_CHECK(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
  FUZZ_CHECK(!url.host().isEmpty());
  FUZZ_CHECK(names(arguments, option));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QStringList arguments{QStringLiteral("starfan")};
  arguments += QString::fromUtf8(FuzzSupport::bytes(data, size)).split(QLatin1Char('\n'));
  const CommandLineOptions options = CommandLineOptions::parse(arguments);
  if (!options.isValid()) {
    FUZZ_CHECK(!options.errorText().isEmpty());
    return 0;
  }
  checkAddress(options.serverBaseUrl(), arguments, QStringLiteral("--server"));
  checkAddress(options.weiboApiBaseUrl(), arguments, QStringLiteral("--weibo-api"));
  return 0;
}
