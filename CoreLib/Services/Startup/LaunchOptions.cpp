/*
 * Turns the argument list into a LaunchOptions value with Qt's option parser. parse() declares the
 * four options, stops at the first problem with only error filled in, and otherwise copies the
 * values the parser found into the fields. The server address passes isServerUrl() before it is
 * stored.
 */
#include "CoreLib/Services/Startup/LaunchOptions.h"

#include <QCommandLineParser>
#include <QUrl>

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The fan-community client"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays help on commandline options."));
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Base address of the app's server."),
                                  QStringLiteral("URL"));
  const QCommandLineOption openUrl(QStringLiteral("open-url"), QStringLiteral("A URL handed to the app by another app."),
                                   QStringLiteral("URL"));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window as PNG after start-up, then quit."),
                                      QStringLiteral("PATH"));
  parser.addOptions({help, server, openUrl, screenshot});

  LaunchOptions options;
  // parse() only reports a failure, while QCommandLineParser::process() would print it and end the
  // process, so the caller decides what to do with the text.
  if (!parser.parse(arguments)) {
    options.error = parser.errorText();
    return options;
  }
  options.helpRequested = parser.isSet(help);
  if (options.helpRequested) options.helpText = parser.helpText();
  if (parser.isSet(server)) {
    // A repeated option counts by its last value, as QCommandLineParser::value answers.
    const QString address = parser.value(server);
    // An empty value, as in "--server=", has no scheme and ends here too.
    if (!isServerUrl(address)) {
      options.error = QStringLiteral("--server needs an http or https address with a host, not \"%1\"").arg(address);
      return options;
    }
    options.server = address;
  }
  options.openUrls = parser.values(openUrl);
  if (parser.isSet(screenshot)) options.screenshotPath = parser.value(screenshot);
  return options;
}

bool LaunchOptions::isServerUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}
