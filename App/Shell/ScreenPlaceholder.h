#pragma once

#include "Platform/UI/ViewController.h"

class Button;

// A screen that is not built yet: it shows its storyboard identifier, and a close button while it
// is presented, so the app can be walked through before every screen exists. The placeholders of
// the app's screens derive from it and carry the properties and methods the shell already calls;
// the real screen takes the placeholder's place in the same files and keeps those members.
class ScreenPlaceholder : public ViewController {
  Q_OBJECT
 public:
  explicit ScreenPlaceholder(QString identifier, QObject* parent = nullptr);

  QString identifier() const { return identifier_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  QString identifier_;
  Button* closeButton_ = nullptr;
};
