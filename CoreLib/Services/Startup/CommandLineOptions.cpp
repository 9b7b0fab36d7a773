/*
 * Turns the argument list into an options value without exiting or printing: the help text, a help
 * request and any error are stored for the caller. Parsing stops at the first error, so the
 * addresses, URLs and screenshot path are filled in only when the whole line is accepted.
 */
#include "CoreLib/Services/Startup/CommandLineOptions.h"

#include <QCommandLineParser>
#include <QUrl>

CommandLineOptions CommandLineOptions::parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The fan-community client"));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Base address of the app's server."),
                                  QStringLiteral("URL"));
  const QCommandLineOption weiboApi(QStringLiteral("weibo-api"),
                                    QStringLiteral("Base address of the Sina Weibo API (a stand-in's, for testing)."),
                                    QStringLiteral("URL"));
  const QCommandLineOption openUrl(QStringLiteral("open-url"), QStringLiteral("A URL handed to the app by another app."),
                                   QStringLiteral("URL"));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window as PNG after start-up, then quit."),
                                      QStringLiteral("PATH"));
  parser.addOptions({server, weiboApi, openUrl, screenshot});

  CommandLineOptions options;
  // Taken after the options are added, so it lists them, and before parsing, so it is there even
  // when parsing fails.
  options.helpText_ = parser.helpText();
  // An empty list has no program name for the parser to skip.
  if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : arguments)) {
    options.errorText_ = parser.errorText();
    return options;
  }
  // addHelpOption also registers "help-all", which the returned option does not cover.
  options.isHelpRequested_ = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
  // Every address given must be one, not only the one that counts.
  for (const QCommandLineOption* option : {&server, &weiboApi}) {
    for (const QString& address : parser.values(*option)) {
      if (!isServerBaseUrl(address)) {
        options.errorText_ = QStringLiteral("--%1 needs an http or https address with a host, not \"%2\"")
                                 .arg(option->names().first(), address);
        return options;
      }
    }
  }
  // For an option given twice, value() returns the last one.
  if (parser.isSet(server)) options.serverBaseUrl_ = parser.value(server);
  if (parser.isSet(weiboApi)) options.weiboApiBaseUrl_ = parser.value(weiboApi);
  // Unlike the others, every URL given is kept, in order, and none is checked here.
  options.openUrls_ = parser.values(openUrl);
  if (parser.isSet(screenshot)) options.screenshotPath_ = parser.value(screenshot);
  return options;
}

bool CommandLineOptions::isServerBaseUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}
