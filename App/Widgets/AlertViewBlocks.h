#pragma once

#include "Platform/UI/AlertView.h"

#include <functional>

// Alerts that answer through blocks instead of a delegate. Either block may be absent.
namespace Blocks {

// Told the alert and which of the other buttons was tapped: 0 for the first one given.
using AlertDismissBlock = std::function<void(AlertView* alertView, int buttonIndex)>;
using AlertCancelBlock = std::function<void()>;

// Shows the alert at once and answers it. The cancel button runs `cancelled`; any other button runs
// `dismissed` with its place among the other titles.
AlertView* showAlertViewWithTitle(const QString& title, const QString& message, const QString& cancelButtonTitle,
                                  const QStringList& otherButtonTitles, AlertViewStyle style,
                                  AlertDismissBlock dismissed, AlertCancelBlock cancelled);

// The alerts' dismissal: runs the blocks stored for the alert's tag, then forgets them.
void alertView(AlertView* alertView, int buttonIndex);

// How many alerts still wait for an answer.
int pendingAlertCount();

}  // namespace Blocks
