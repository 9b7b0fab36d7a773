#pragma once

#include "Platform/UI/ActionSheet.h"

#include <functional>

// Action sheets that answer through blocks. Each sheet keeps its own blocks, so a second sheet
// never answers for the first one.
namespace Blocks {

using ActionSheetBlock = std::function<void(ActionSheet* sheet)>;
using ActionSheetClickedBlock = std::function<void(ActionSheet* sheet, int buttonIndex)>;

// The destructive button (when given) is button 0, the other titles follow, and the cancel button
// (when given) comes last. The clicked block hears the raw button index. Without a view to show it
// in, the sheet is deleted soon and no block ever runs.
ActionSheet* presentOnView(QWidget* view, const QString& title, const QString& cancelButton,
                           const QString& destructiveButton, const QStringList& otherButtons, ActionSheetBlock onCancel,
                           ActionSheetBlock onDestructive, ActionSheetClickedBlock onClickedButton);
// Short form: cancel titled "Cancel", no destructive button.
ActionSheet* presentOnView(QWidget* view, const QString& title, const QStringList& otherButtons,
                           ActionSheetBlock onCancel, ActionSheetClickedBlock onClickedButton);

// The sheets' button callback and the system's cancel.
void actionSheet(ActionSheet* sheet, int buttonIndex);
void actionSheetCancel(ActionSheet* sheet);

}  // namespace Blocks
