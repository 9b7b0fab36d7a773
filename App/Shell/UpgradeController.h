#pragma once

#include <QObject>
#include <QPointer>

class ViewController;

// Shows the level-up popup over the top-most screen when the user's fan level changes. Made once by
// the tab root and kept for the app's life.
// Placeholder until the level-up popup is built: it keeps its parent and shows nothing yet.
class UpgradeController : public QObject {
  Q_OBJECT
 public:
  explicit UpgradeController(ViewController* showParentViewController, QObject* parent = nullptr);

  ViewController* viewController() const { return viewController_.data(); }

 private:
  QPointer<ViewController> viewController_;
};
