#pragma once

#include <QString>
#include <QStringList>

// The client's command line: --server URL (the API's base address), --weibo-api URL (Sina Weibo's
// API base address, for a stand-in such as the sample server), --open-url URL (a URL handed over by
// another app; may be repeated), --screenshot PATH, --help. Read by Qt's option parser only,
// so a text is an option's value only where the parser says it is: "--server=..." given as the value
// of --open-url, or after "--", is no server address.
class CommandLineOptions {
 public:
  // `arguments` starts with the program's name.
  static CommandLineOptions parse(const QStringList& arguments);

  // False for an unknown option, an option without its value, or a --server or --weibo-api that is
  // not an http or https address with a host; errorText() then says why.
  bool isValid() const { return errorText_.isEmpty(); }
  QString errorText() const { return errorText_; }
  bool isHelpRequested() const { return isHelpRequested_; }
  QString helpText() const { return helpText_; }

  // The --server address (the last one given); a null text without the option.
  QString serverBaseUrl() const { return serverBaseUrl_; }
  // The --weibo-api address (the last one given); a null text without the option.
  QString weiboApiBaseUrl() const { return weiboApiBaseUrl_; }
  QStringList openUrls() const { return openUrls_; }
  // The --screenshot path; a null text without the option.
  QString screenshotPath() const { return screenshotPath_; }

  // Whether `text` may be the API's base address: http or https with a host.
  static bool isServerBaseUrl(const QString& text);

 private:
  QString errorText_;
  bool isHelpRequested_ = false;
  QString helpText_;
  QString serverBaseUrl_;
  QString weiboApiBaseUrl_;
  QStringList openUrls_;
  QString screenshotPath_;
};
