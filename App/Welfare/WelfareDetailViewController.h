#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// A welfare activity's detail, pushed by its openers (the banner router), which then set its id.
// Placeholder until the screen is built: keep the members below, its openers set them.
class WelfareDetailViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit WelfareDetailViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("WelfareDetailActivity"), parent) {}

  // Set after the push; the real screen loads the activity when it is set.
  QString welfareID() const { return welfareID_; }
  void setWelfareID(QString id) { welfareID_ = std::move(id); }

 private:
  QString welfareID_;
};
