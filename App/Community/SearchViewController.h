#pragma once

#include "App/Shell/ScreenPlaceholder.h"

class Button;

// The topic search that the tab root lays over its whole view. It closes itself by posting
// "DISMISSS_SEARCH_VIEW_NOTIFICATION": without user info on cancel, with what was picked otherwise
// (SearchViewNotification).
// Placeholder until the screen is built: it can only be cancelled.
class SearchViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit SearchViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("SearchActivity"), parent) {}

  Button* cancelButton() const { return cancelButton_; }

  void viewDidLoad() override;

 private:
  Button* cancelButton_ = nullptr;
};
