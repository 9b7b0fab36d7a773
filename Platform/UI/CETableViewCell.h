#pragma once

#include "Platform/Runtime/Command.h"
#include "Platform/UI/CEReactiveView.h"
#include "Platform/UI/TableViewCell.h"

#include <QList>
#include <QVariant>

#include <memory>

// What a row tap runs, given the row's item.
using CESelectionCommand = Command<QVariant, QVariant, NoError>;
using CESelectionCommandArray = QList<std::shared_ptr<CESelectionCommand>>;

// The cell of a table bound by CETableViewBindingHelper: shows its row's item (bindViewModel) and
// receives the table's selection commands. The bound table's rows are as tall as the template
// cell: the size its constructor gives it, else the height its layout asks for.
class CETableViewCell : public TableViewCell, public CEReactiveView {
  Q_OBJECT
 public:
  explicit CETableViewCell(const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

  const CESelectionCommandArray& selectionArray() const { return selectionArray_; }
  void setSelectionArray(const CESelectionCommandArray& commands) { selectionArray_ = commands; }

  // A cell that runs the selection commands itself (from its own buttons, say) answers true, and
  // a row tap then runs none of them.
  virtual bool isOneselfHandleSelectionCommand() const { return false; }

 private:
  CESelectionCommandArray selectionArray_;
};
