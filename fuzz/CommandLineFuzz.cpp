// The client's command line, which another app may hand over: the input's lines are the arguments
// after the program's name. Whatever they are, the arguments are read or refused, and a server
// address that is taken is an http or https address with a host, wherever "--server" stands.

#include "FuzzSupport.h"

#include "CoreLib/Services/Startup/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QStringList arguments{QStringLiteral("starfan")};
  arguments += QString::fromUtf8(FuzzSupport::bytes(data, size)).split(QLatin1Char('\n'));
  const LaunchOptions options = LaunchOptions::parse(arguments);
  if (options.error) {
    FUZZ_CHECK(!options.error->isEmpty());
    return 0;
  }
  if (options.server) {
    FUZZ_CHECK(LaunchOptions::isServerUrl(*options.server));
    const QUrl url(*options.server);
    FUZZ_CHECK(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    FUZZ_CHECK(!url.host().isEmpty());
  }
  // An address smuggled in as another option's value or after "--" is no server address.
  bool named = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    if (argument == QLatin1String("--server") || argument.startsWith(QLatin1String("--server="))) named = true;
    // An option taking a value swallows the next argument whatever it says ("--" included).
    if (argument == QLatin1String("--open-url") || argument == QLatin1String("--screenshot") ||
        argument == QLatin1String("--server")) {
      ++i;
    }
  }
  if (options.server) FUZZ_CHECK(named);
  return 0;
}
