#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class ViewController;

// Makes screens by their identifier ("IndexActivity", "DetailActivity", ...). Each area registers
// its screens at start-up; registering an identifier again replaces the earlier entry (tests put a
// stand-in in a screen's place that way).
class Storyboard {
 public:
  using Factory = std::function<ViewController*()>;

  // The named storyboard; the app keeps its screens in "Main".
  static Storyboard& storyboardWithName(const QString& name);

  void registerViewController(const QString& identifier, Factory factory);
  template <class T>
  void registerClass(const QString& identifier) {
    registerViewController(identifier, [] { return new T; });
  }
  bool contains(const QString& identifier) const { return factories_.contains(identifier); }
  // Every registered identifier, sorted.
  QStringList identifiers() const;

  // A new screen, owned by the caller until something shows it; nothing (and a log line) for an
  // unknown identifier.
  ViewController* instantiateViewControllerWithIdentifier(const QString& identifier) const;

  void setInitialViewController(Factory factory) { initial_ = std::move(factory); }
  ViewController* instantiateInitialViewController() const;

 private:
  explicit Storyboard(QString name) : name_(std::move(name)) {}

  QString name_;
  QHash<QString, Factory> factories_;
  Factory initial_;
};
