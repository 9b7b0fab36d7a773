/*
 * Keeps one table of screen factories per storyboard name and calls a factory each time a screen
 * is asked for. A storyboard is made at its first lookup and stays in a static map until the
 * program exits, so the returned references stay valid.
 */
#include "Platform/UI/Storyboard.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/ViewController.h"

#include <map>
#include <memory>

Storyboard& Storyboard::storyboardWithName(const QString& name) {
  static std::map<QString, std::unique_ptr<Storyboard>> storyboards;
  auto& slot = storyboards[name];
  if (!slot) slot.reset(new Storyboard(name));
  return *slot;
}

void Storyboard::registerViewController(const QString& identifier, Factory factory) {
  // Empty factories are dropped, since calling an empty std::function throws.
  if (factory) factories_.insert(identifier, std::move(factory));
}

QStringList Storyboard::identifiers() const {
  QStringList all = factories_.keys();
  all.sort();
  return all;
}

ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier) const {
  const auto found = factories_.constFind(identifier);
  if (found == factories_.constEnd()) {
    Log::line(QStringLiteral("Storyboard (%1) doesn't contain a view controller with identifier '%2'").arg(name_, identifier));
    return nullptr;
  }
  return (*found)();
}

ViewController* Storyboard::instantiateInitialViewController() const { return initial_ ? initial_() : nullptr; }
