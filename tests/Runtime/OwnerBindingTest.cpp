/*
 * Checks that a subscription or a piece of work bound to a QObject ends with that object. A
 * hand-driven upstream takes the place of a request: the tests send events through its stored
 * subscriber, destroy the owner or dispose the handle, then compare the recorded events with the
 * number of cleanups. A cleanup count of 1 means the upstream was released, and released once.
 */
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/Runtime/Subject.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

namespace {

// An upstream that stays open until the test ends it through `current`, and counts its cleanups.
struct Upstream {
  // A strong reference, so a test can still send events after the subscription has ended. A second
  // subscription would replace it.
  std::shared_ptr<Subscriber<int, QString>> current;
  int subscriptions = 0;
  int cleanups = 0;
  Signal<int, QString> signal() {
    return Signal<int, QString>::create([this](std::shared_ptr<Subscriber<int, QString>> s) {
      ++subscriptions;
      current = s;
      return Disposable([this] { ++cleanups; });
    });
  }
};

// Turns the events into text so a whole run compares as one list. Letting the local handle go does
// not end the subscription; a test that wants to dispose by hand passes a handle to receive it.
// The list must outlive the subscription, since the callbacks refer to it.
void record(QStringList& events, const Signal<int, QString>& signal, Disposable* handle = nullptr) {
  Disposable d = signal.subscribe([&events](const int& v) { events << QString("next %1").arg(v); },
                                  [&events](const QString& e) { events << "error " + e; },
                                  [&events] { events << "completed"; });
  if (handle) *handle = d;
}

}  // namespace

TEST(OwnerBinding, DestroyingTheOwnerEndsTheSubscriptionSilently) {
  Upstream upstream;
  QStringList events;
  auto owner = std::make_unique<QObject>();
  record(events, OwnerBinding::bind(owner.get(), upstream.signal()));
  upstream.current->sendNext(1);

  owner.reset();
  EXPECT_EQ(upstream.cleanups, 1) << "the upstream subscription (the request) is disposed";
  // The upstream still holds its subscriber and sends late, as a reply to a dropped request would;
  // neither event may reach the list.
  upstream.current->sendNext(2);
  upstream.current->sendCompleted();
  EXPECT_EQ(events, QStringList({"next 1"}));
}

TEST(OwnerBinding, EndingsPassThroughWhileTheOwnerLives) {
  struct Case {
    const char* name;
    std::function<void(Subscriber<int, QString>&)> end;
    QStringList expected;
  };
  for (const Case& c : {Case{"completion", [](auto& s) { s.sendCompleted(); }, {"next 7", "completed"}},
                        Case{"error", [](auto& s) { s.sendError("offline"); }, {"next 7", "error offline"}}}) {
    Upstream upstream;
    QStringList events;
    auto owner = std::make_unique<QObject>();
    record(events, OwnerBinding::bind(owner.get(), upstream.signal()));
    upstream.current->sendNext(7);
    c.end(*upstream.current);
    // The owner dies after the signal has already ended, so its destruction must neither add an
    // event nor run the cleanup a second time.
    owner.reset();
    EXPECT_EQ(events, c.expected) << c.name;
    EXPECT_EQ(upstream.cleanups, 1) << c.name;
  }
}

TEST(OwnerBinding, NothingStartsForAnOwnerThatIsGone) {
  Upstream upstream;
  QStringList events;
  auto owner = std::make_unique<QObject>();
  const auto bound = OwnerBinding::bind(owner.get(), upstream.signal());
  owner.reset();
  record(events, bound);
  // A null owner counts as one that is already gone: the upstream is not even subscribed to.
  record(events, OwnerBinding::bind(nullptr, upstream.signal()));
  EXPECT_EQ(upstream.subscriptions, 0);
  EXPECT_TRUE(events.isEmpty());

  // The subscription ends at once and lets go of its receiver, also when nobody disposes it: in a
  // chain the receiver holds the subscription, and the two would keep each other forever.
  auto receiver = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = receiver;
  // The callback holds a copy of the receiver, so after the reset below the subscription's own
  // callback is the last thing that could keep it alive. The returned handle is dropped on
  // purpose.
  bound.map([](const int& v) { return v; }).subscribe([receiver](const int&) {});
  receiver.reset();
  EXPECT_TRUE(watched.expired()) << "the receiver of a subscription that can never hear anything is kept";
}

TEST(OwnerBinding, AnImmediateFailureArrivesDuringSubscribe) {
  QObject owner;
  QStringList events;
  record(events, OwnerBinding::bind(&owner, Signal<int, QString>::error("refused")));
  EXPECT_EQ(events, QStringList({"error refused"}));
}

TEST(OwnerBinding, DisposingTheSubscriptionDisposesUpstreamAndForgetsTheOwner) {
  Upstream upstream;
  QStringList events;
  auto owner = std::make_unique<QObject>();
  Disposable handle;
  record(events, OwnerBinding::bind(owner.get(), upstream.signal()), &handle);
  handle.dispose();
  EXPECT_EQ(upstream.cleanups, 1);
  // The binding went with the handle, so the owner's death finds nothing left to dispose and the
  // count stays at 1.
  owner.reset();
  EXPECT_EQ(upstream.cleanups, 1);
  EXPECT_TRUE(events.isEmpty());
}

TEST(OwnerBinding, WorkReleasedBeforeTheOwnerDiesIsLeftAlone) {
  int disposed = 0;
  auto owner = std::make_unique<QObject>();
  // The three pieces of work add 1, 10 and 100, so the sum tells which ones ran: 10 means the
  // released one did not, and 110 adds the one without an owner.
  Disposable release = OwnerBinding::disposeWithOwner(owner.get(), Disposable([&disposed] { ++disposed; }));
  Disposable kept = OwnerBinding::disposeWithOwner(owner.get(), Disposable([&disposed] { disposed += 10; }));
  release.dispose();
  owner.reset();
  EXPECT_EQ(disposed, 10) << "only the work still bound is disposed with its owner";

  OwnerBinding::disposeWithOwner(nullptr, Disposable([&disposed] { disposed += 100; }));
  EXPECT_EQ(disposed, 110) << "work without an owner is disposed at once";
}
