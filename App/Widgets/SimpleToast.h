#pragma once

#include <QString>

#include <functional>

// A short message in the middle of the first window that goes away by itself after `duration`
// seconds. Every call makes a new one, which takes the place of any toast or message mark still in
// the window (ProgressHUD: one message at a time).
class SimpleToast {
 public:
  static void showWithText(const QString& text, double duration);

  // Hears the text of every toast shown while it lives, in order: what was said stays known after
  // the toast has gone (a test's recorder). Listeners hear in the order they were made.
  class Listener {
   public:
    explicit Listener(std::function<void(const QString& text)> heard);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

   private:
    friend class SimpleToast;
    std::function<void(const QString&)> heard_;
  };
};
