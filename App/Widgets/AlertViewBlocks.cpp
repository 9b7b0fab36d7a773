#include "App/Widgets/AlertViewBlocks.h"

#include <QHash>

namespace Blocks {
namespace {

struct AlertBlocks {
  AlertCancelBlock cancelled;
  AlertDismissBlock dismissed;
};

// Alerts are told apart by their tags, so several can be open at once.
QHash<int, AlertBlocks>& table() {
  static QHash<int, AlertBlocks> blocks = [] {
    QHash<int, AlertBlocks> made;
    made.reserve(50);
    return made;
  }();
  return blocks;
}

int g_nextTag = 0;

struct AlertBlocksDelegate : AlertViewDelegate {
  void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) override { Blocks::alertView(alert, buttonIndex); }
};

AlertBlocksDelegate& sharedAlertDelegate() {
  static AlertBlocksDelegate delegate;
  return delegate;
}

}  // namespace

AlertView* showAlertViewWithTitle(const QString& title, const QString& message, const QString& cancelButtonTitle,
                                  const QStringList& otherButtonTitles, AlertViewStyle style,
                                  AlertDismissBlock dismissed, AlertCancelBlock cancelled) {
  auto* alert = new AlertView(title, message, &sharedAlertDelegate(), cancelButtonTitle);
  alert->setTag(g_nextTag++);
  table().insert(alert->tag(), {std::move(cancelled), std::move(dismissed)});
  for (const QString& other : otherButtonTitles) alert->addButtonWithTitle(other);
  alert->setAlertViewStyle(style);
  alert->show();
  if (!alert->isVisibleAlert()) {
    // No window to show it in: it will never be dismissed, so nothing of it is kept.
    table().remove(alert->tag());
    alert->deleteLater();
  }
  return alert;
}

void alertView(AlertView* alert, int buttonIndex) {
  const auto found = table().constFind(alert->tag());
  if (found == table().constEnd()) return;
  const AlertBlocks blocks = *found;
  table().remove(alert->tag());
  if (buttonIndex == alert->cancelButtonIndex()) {
    if (blocks.cancelled) blocks.cancelled();
    return;
  }
  // Counted among the other buttons, whether or not a cancel button comes first.
  const int first = alert->firstOtherButtonIndex();
  if (blocks.dismissed) blocks.dismissed(alert, buttonIndex - qMax(0, first));
}

int pendingAlertCount() { return int(table().size()); }

}  // namespace Blocks
