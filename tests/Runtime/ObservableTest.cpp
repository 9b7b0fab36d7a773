/*
 * Checks that an observable tells its value on observing and again on each set, and that its
 * signal form does the same for subscribers. Registrations end through the owner's destruction or
 * through the returned token, and observerCount shows what is left.
 */
#include "Platform/Runtime/Observable.h"

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

TEST(Observable, TellsTheCurrentValueAtOnceAndEverySetEvenUnchanged) {
  Observable<QString> name(QString("a"));
  QObject owner;
  QList<QString> seen;
  name.observe(&owner, [&](const QString& v) { seen << v; });
  EXPECT_EQ(seen, QList<QString>({"a"}));

  name.set("a");
  name.set("b");
  EXPECT_EQ(seen, QList<QString>({"a", "a", "b"}));
  EXPECT_EQ(name.get(), "b");
}

TEST(Observable, ObserversGoWithTheirOwnerOrToken) {
  Observable<int> count(0);
  auto owner = std::make_unique<QObject>();
  QObject other;
  int ownerCalls = 0, tokenCalls = 0;
  count.observe(owner.get(), [&](const int&) { ++ownerCalls; });
  Disposable token = count.observe(&other, [&](const int&) { ++tokenCalls; });
  EXPECT_EQ(count.observerCount(), 2);

  owner.reset();
  token.dispose();
  count.set(1);
  // The one call is the value told on observing; set(1) came after both registrations had ended.
  EXPECT_EQ(ownerCalls, 1);
  EXPECT_EQ(tokenCalls, 1);
  EXPECT_EQ(count.observerCount(), 0);
}

TEST(Observable, ASetInsideAnObserverReachesEveryObserverAfterTheCurrentOne) {
  Observable<int> value(0);
  QObject owner;
  QList<int> first, second;
  value.observe(&owner, [&](const int& v) {
    first << v;
    // Sets again while 1 is still being delivered. The new value waits until the second observer
    // has heard 1; told at once, it would reach that observer as 2 before 1. The condition keeps
    // the handler from setting forever.
    if (v == 1) value.set(2);
  });
  value.observe(&owner, [&](const int& v) { second << v; });
  value.set(1);
  EXPECT_EQ(first, QList<int>({0, 1, 2}));
  EXPECT_EQ(second, QList<int>({0, 1, 2}));
  EXPECT_EQ(value.get(), 2);
}

TEST(Observable, AsASignalEachSubscriptionHearsTheCurrentValueThenEverySetUntilDisposed) {
  auto text = std::make_unique<Observable<QString>>(QString("a"));
  const Signal<QString, NoError> signal = text->signal();
  QList<QString> first, second;
  Disposable one = signal.subscribe([&](const QString& v) { first << v; });
  text->set("b");
  // The returned handle is dropped, yet the subscription goes on: it hears c and is the one
  // observer counted below.
  signal.subscribe([&](const QString& v) { second << v; });
  one.dispose();
  text->set("c");
  EXPECT_EQ(first, QList<QString>({"a", "b"}));
  EXPECT_EQ(second, QList<QString>({"b", "c"}));
  EXPECT_EQ(text->observerCount(), 1);

  // The signal outlives its observable here, so it must cope with the source being gone.
  text.reset();
  bool completed = false;
  signal.subscribe([&](const QString& v) { first << v; }, {}, [&] { completed = true; });
  EXPECT_TRUE(completed) << "a subscription to an observable that is gone ends at once";
  EXPECT_EQ(first, QList<QString>({"a", "b"}));
}
