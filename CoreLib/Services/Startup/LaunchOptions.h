#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The client's command line, read once at start: --server URL (the API's base address), --open-url
// URL (a URL from another app; may be repeated), --screenshot PATH, --help. The arguments may come
// from another app, so the server address is taken from the parsed option alone, never from a raw
// scan: "--open-url --server=x" hands "--server=x" to --open-url, "-- --server=x" is a positional.
class LaunchOptions {
 public:
  // The arguments as the process got them, the program's name first.
  static LaunchOptions parse(const QStringList& arguments);

  // Whether the text is an address the API may live at: http or https, with a host.
  static bool isServerUrl(const QString& text);

  // Set when the command line cannot be used (unknown option, missing value, a server address that
  // is not one); the process then stops with this text and nothing else below counts.
  std::optional<QString> error;
  bool helpRequested = false;
  // What --help prints.
  QString helpText;
  // Only ever an address isServerUrl accepts.
  std::optional<QString> server;
  QStringList openUrls;
  std::optional<QString> screenshotPath;
};
