#pragma once

#include <QUrl>

#include <functional>

// Opens an address in the system (the desktop's browser). Only http and https addresses with a host
// are opened; anything else is refused with a log line, so a page cannot make the app start
// arbitrary programs through other schemes.
class URLOpener {
 public:
  URLOpener() = delete;

  static bool canOpenURL(const QUrl& url);
  // True when the address was handed to the system.
  static bool openURL(const QUrl& url);

  // What hands an accepted address to the system; QDesktopServices unless replaced.
  using Handler = std::function<bool(const QUrl&)>;

  // Replaces the handler for its lifetime (tests never start a real browser).
  class ScopedHandler {
   public:
    explicit ScopedHandler(Handler handler);
    ~ScopedHandler();
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

   private:
    Handler previous_;
  };
};
