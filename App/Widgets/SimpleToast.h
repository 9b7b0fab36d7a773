#pragma once

#include <QString>

#include <functional>

// A short message in the middle of the first window that goes away by itself `duration` seconds
// after it came into sight. Every call makes a new one, which takes its turn among the window's
// messages (ProgressHUD): given the key of what it answers, it takes the place of the message with
// that key; otherwise, while another message shows, it waits and then shows for its whole time.
class SimpleToast {
 public:
  static void showWithText(const QString& text, double duration, const QString& messageKey = QString());

  // Hears the text of every toast said while it lives, in order, when it is said (also one that
  // waits for its turn): what was said stays known after the toast has gone (a test's recorder). Listeners hear in the order they were made.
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
