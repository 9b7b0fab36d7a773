#include "CoreLib/Services/Startup/CommandLineOptions.h"

#include <QCommandLineParser>
#include <QUrl>

CommandLineOptions CommandLineOptions::parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The fan-community client"));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Base address of the app's server."),
                                  QStringLiteral("URL"));
  const QCommandLineOption openUrl(QStringLiteral("open-url"), QStringLiteral("A URL handed to the app by another app."),
                                   QStringLiteral("URL"));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window as PNG after start-up, then quit."),
                                      QStringLiteral("PATH"));
  parser.addOptions({server, openUrl, screenshot});

  CommandLineOptions options;
  options.helpText_ = parser.helpText();
  // An empty list has no program name for the parser to skip.
  if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : arguments)) {
    options.errorText_ = parser.errorText();
    return options;
  }
  options.isHelpRequested_ = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
  // Every --server given must be an address, not only the one that counts.
  for (const QString& address : parser.values(server)) {
    if (!isServerBaseUrl(address)) {
      options.errorText_ = QStringLiteral("--server needs an http or https address with a host, not \"%1\"").arg(address);
      return options;
    }
  }
  if (parser.isSet(server)) options.serverBaseUrl_ = parser.value(server);
  options.openUrls_ = parser.values(openUrl);
  if (parser.isSet(screenshot)) options.screenshotPath_ = parser.value(screenshot);
  return options;
}

bool CommandLineOptions::isServerBaseUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}
