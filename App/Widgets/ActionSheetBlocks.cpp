/*
 * Presents action sheets whose answers go to function objects stored as a child object of the
 * sheet. One shared delegate serves all sheets: it forwards each callback to the free functions
 * below, which look up the blocks of the sheet they are given and run at most one of them.
 */
#include "App/Widgets/ActionSheetBlocks.h"

namespace Blocks {
namespace {

// The blocks live on the sheet they belong to and go with it.
class SheetBlocks : public QObject {
 public:
  SheetBlocks(ActionSheet* sheet, ActionSheetBlock cancel, ActionSheetBlock destructive, ActionSheetClickedBlock clicked)
      : QObject(sheet), cancel(std::move(cancel)), destructive(std::move(destructive)), clicked(std::move(clicked)) {}
  ActionSheetBlock cancel;
  ActionSheetBlock destructive;
  ActionSheetClickedBlock clicked;
};

// Holds no state, since the sheet passed to each callback leads to its blocks; that is why one
// instance can be shared.
struct SheetBlocksDelegate : ActionSheetDelegate {
  void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int index) override { Blocks::actionSheet(sheet, index); }
  void actionSheetCancel(ActionSheet* sheet) override { Blocks::actionSheetCancel(sheet); }
};

SheetBlocksDelegate& sharedSheetDelegate() {
  static SheetBlocksDelegate delegate;
  return delegate;
}

// SheetBlocks has no meta-object of its own, so findChild would match any child: look by type.
SheetBlocks* blocksOf(ActionSheet* sheet) {
  if (!sheet) return nullptr;
  for (QObject* child : sheet->children())
    if (auto* blocks = dynamic_cast<SheetBlocks*>(child)) return blocks;
  return nullptr;
}

}  // namespace

ActionSheet* presentOnView(QWidget* view, const QString& title, const QString& cancelButton,
                           const QString& destructiveButton, const QStringList& otherButtons, ActionSheetBlock onCancel,
                           ActionSheetBlock onDestructive, ActionSheetClickedBlock onClickedButton) {
  auto* sheet = new ActionSheet(title, &sharedSheetDelegate(), QString(), destructiveButton);
  // Not a leak: the sheet becomes the parent and deletes it.
  new SheetBlocks(sheet, std::move(onCancel), std::move(onDestructive), std::move(onClickedButton));
  for (const QString& other : otherButtons) sheet->addButtonWithTitle(other);
  // Added last so that it takes the highest index: with a destructive button and two others,
  // cancel is 3; without the destructive one it is 2.
  if (!cancelButton.isEmpty()) sheet->setCancelButtonIndex(sheet->addButtonWithTitle(cancelButton));
  sheet->showInView(view);
  if (!sheet->isVisibleSheet()) {
    // Nowhere to show it: it will never be answered, so nothing of it is kept.
    sheet->deleteLater();
  }
  // An unshown sheet is returned as well, but deleteLater lets it live only until control is back
  // in the event loop, so callers should not keep the pointer.
  return sheet;
}

ActionSheet* presentOnView(QWidget* view, const QString& title, const QStringList& otherButtons,
                           ActionSheetBlock onCancel, ActionSheetClickedBlock onClickedButton) {
  return presentOnView(view, title, QStringLiteral("Cancel"), QString(), otherButtons, std::move(onCancel), {},
                       std::move(onClickedButton));
}

// A destructive or cancel button without a block of its own falls through to the clicked block.
// With cancel at index 2 and no cancel block, clicked receives 2.
void actionSheet(ActionSheet* sheet, int buttonIndex) {
  SheetBlocks* blocks = blocksOf(sheet);
  if (!blocks) return;
  if (buttonIndex == sheet->destructiveButtonIndex() && blocks->destructive) {
    blocks->destructive(sheet);
  } else if (buttonIndex == sheet->cancelButtonIndex() && blocks->cancel) {
    blocks->cancel(sheet);
  } else if (blocks->clicked) {
    blocks->clicked(sheet, buttonIndex);
  }
}

// A cancel from the system has no button index, so it never falls back to the clicked block.
void actionSheetCancel(ActionSheet* sheet) {
  SheetBlocks* blocks = blocksOf(sheet);
  if (blocks && blocks->cancel) blocks->cancel(sheet);
}

}  // namespace Blocks
