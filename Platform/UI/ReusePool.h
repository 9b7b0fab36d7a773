#pragma once

#include "Platform/Runtime/Log.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The cells a list or grid keeps for reuse, by reuse identifier, and the factories registered
// for those identifiers.
template <class Cell>
class ReusePool {
 public:
  void registerClass(const QString& identifier, std::function<Cell*()> factory) {
    factories_.insert(identifier, std::move(factory));
  }

  bool isRegistered(const QString& identifier) const { return bool(factories_.value(identifier)); }

  int pooledCount(const QString& identifier) const { return int(pool_.value(identifier).size()); }

  // A pooled cell made ready for another row, or nothing.
  Cell* dequeue(const QString& identifier) {
    QList<Cell*>& pool = pool_[identifier];
    if (pool.isEmpty()) return nullptr;
    Cell* cell = pool.takeLast();
    cell->setSelected(false);
    if constexpr (requires { cell->setHighlighted(false); }) cell->setHighlighted(false);
    cell->prepareForReuse();
    return cell;
  }

  // A pooled cell, else a new one from the registered factory; nothing (and a log line) without one.
  Cell* dequeueOrMake(const QString& identifier) {
    if (Cell* cell = dequeue(identifier)) return cell;
    return make(identifier);
  }

  // A new cell from the registered factory, outside the pool; nothing (and a log line) without one.
  Cell* make(const QString& identifier) {
    const auto factory = factories_.value(identifier);
    if (!factory) {
      Log::line(QStringLiteral("Unable to dequeue a cell with identifier %1: nothing registered").arg(identifier));
      return nullptr;
    }
    return factory();
  }

  // Hides the cell and keeps it for its identifier. A cell without an identifier belongs to the
  // screen that made it (a long-lived content cell): it is only hidden, never pooled or deleted.
  // A cell is pooled once however often it leaves a row (a screen that hands out the same cell on
  // every reload), so a dequeue never answers it twice.
  void enqueue(Cell* cell) {
    cell->hide();
    if (cell->reuseIdentifier().isEmpty()) return;
    QList<Cell*>& pool = pool_[cell->reuseIdentifier()];
    if (!pool.contains(cell)) pool.append(cell);
  }

 private:
  QHash<QString, QList<Cell*>> pool_;
  QHash<QString, std::function<Cell*()>> factories_;
};
