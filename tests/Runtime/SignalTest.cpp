/*
 * Checks the contract of a signal: subscribing runs the create block, values flow until one
 * completion, error or disposal, and the cleanup then runs once. The operator tests wrap a signal
 * in map, filter, takeUntil or deliverOnMain and look both at the events that come out and at
 * whether the source is released. Subject serves as a source the tests drive by hand, and its
 * subscriber count shows whether a subscription is still held.
 */
#include "Platform/Runtime/Signal.h"
#include "Platform/Runtime/Subject.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace {

using IntSignal = Signal<int, QString>;

// Records every event of one subscription as text.
struct Recorder {
  QStringList events;
  // The callbacks hold a pointer to this recorder, so it has to outlive the subscription. Dropping
  // the returned handle leaves the subscription running.
  Disposable subscribe(const IntSignal& signal) {
    return signal.subscribe([this](const int& v) { events << QString("next %1").arg(v); },
                            [this](const QString& e) { events << "error " + e; },
                            [this] { events << "completed"; });
  }
};

}  // namespace

TEST(Signal, EverySubscriptionRunsTheCreateBlockAgain) {
  int runs = 0, cleanups = 0;
  auto signal = IntSignal::create([&](IntSignal::SubscriberPtr s) {
    ++runs;
    // Sends the number of the run, so the two recorders show 1 and 2 and a shared run would be
    // noticed.
    s->sendNext(runs);
    s->sendCompleted();
    return Disposable([&] { ++cleanups; });
  });
  Recorder first, second;
  first.subscribe(signal);
  second.subscribe(signal);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(cleanups, 2);
  EXPECT_EQ(first.events, QStringList({"next 1", "completed"}));
  EXPECT_EQ(second.events, QStringList({"next 2", "completed"}));
}

TEST(Signal, DisposalSilencesLaterEventsAndRunsCleanupOnce) {
  int cleanups = 0;
  IntSignal::SubscriberPtr held;
  auto signal = IntSignal::create([&](IntSignal::SubscriberPtr s) {
    // Keeps the subscriber reachable after disposal, so the test can send late events to it.
    held = s;
    return Disposable([&] { ++cleanups; });
  });
  Recorder r;
  Disposable subscription = r.subscribe(signal);
  held->sendNext(1);
  subscription.dispose();
  // A second disposal has no effect; the cleanup count stays at 1.
  subscription.dispose();
  held->sendNext(2);
  held->sendError("late");
  held->sendCompleted();
  EXPECT_EQ(r.events, QStringList({"next 1"}));
  EXPECT_EQ(cleanups, 1);
  EXPECT_TRUE(held->isDisposed());
}

TEST(Signal, AnImmediateErrorArrivesBeforeSubscribeReturnsAndEndsEverything) {
  int cleanups = 0;
  auto signal = IntSignal::create([&](IntSignal::SubscriberPtr s) {
    s->sendError("refused");
    // The error has already ended the subscription, so this value and the completion are dropped.
    s->sendNext(1);
    s->sendCompleted();
    // At this point the subscription is over and nothing later would trigger the cleanup, so it
    // has to run as soon as it is handed back.
    return Disposable([&] { ++cleanups; });
  });
  Recorder r;
  QStringList atReturn;
  Disposable d = r.subscribe(signal);
  // Copied right after subscribing, which shows that the error did not need another turn to
  // arrive.
  atReturn = r.events;
  EXPECT_EQ(atReturn, QStringList({"error refused"}));
  EXPECT_EQ(cleanups, 1) << "the cleanup runs even though the block returned it after the error";
  d.dispose();
  EXPECT_EQ(cleanups, 1);
}

TEST(Signal, HelpersAndMap) {
  struct Case {
    const char* name;
    IntSignal signal;
    QStringList expected;
  };
  const Case cases[] = {
      {"just", IntSignal::just(7), {"next 7", "completed"}},
      {"error", IntSignal::error("bad"), {"error bad"}},
      {"empty", IntSignal::empty(), {"completed"}},
      {"never", IntSignal::never(), {}},
      {"map", IntSignal::just(3).map([](const int& v) { return v * 10; }), {"next 30", "completed"}},
      {"map keeps errors", IntSignal::error("x").map([](const int& v) { return v + 1; }), {"error x"}},
  };
  // Each case gets its own recorder, and its name marks the row that failed.
  for (const auto& c : cases) {
    Recorder r;
    r.subscribe(c.signal);
    EXPECT_EQ(r.events, c.expected) << c.name;
  }
}

TEST(Signal, MapCanChangeTheValueType) {
  QString got;
  IntSignal::just(5).map([](const int& v) { return QString::number(v) + "!"; }).subscribe([&](const QString& s) { got = s; });
  EXPECT_EQ(got, "5!");
}

TEST(Signal, DeliverOnMainHopsInOrderAndRespectsDisposal) {
  ScopedVirtualScheduler clock;
  auto signal = IntSignal::create([](IntSignal::SubscriberPtr s) {
    s->sendNext(1);
    s->sendNext(2);
    s->sendCompleted();
    return Disposable();
  });
  Recorder r, disposedEarly;
  r.subscribe(signal.deliverOnMain());
  // Disposed while its three events are still waiting for the main queue, so disposal has to be
  // respected on delivery and not just on sending.
  disposedEarly.subscribe(signal.deliverOnMain()).dispose();
  EXPECT_TRUE(r.events.isEmpty());
  clock.runPending();
  EXPECT_EQ(r.events, QStringList({"next 1", "next 2", "completed"}));
  EXPECT_TRUE(disposedEarly.events.isEmpty());
}

TEST(Signal, TakeUntilEndsWhenTheTriggerFires) {
  Subject<int, QString> source;
  Subject<bool, QString> cancel;
  Recorder r;
  r.subscribe(source.asSignal().takeUntil(cancel.asSignal()));
  source.sendNext(1);
  // The trigger's value ends the result with a completion and is not passed on itself; the 2 sent
  // afterwards finds no subscriber.
  cancel.sendNext(true);
  source.sendNext(2);
  EXPECT_EQ(r.events, QStringList({"next 1", "completed"}));
  EXPECT_EQ(source.subscriberCount(), 0) << "ending disposes the source subscription";
}

TEST(Signal, FilterPassesOnlyMatchingValuesAndKeepsTheEnd) {
  const auto even = [](const int& v) { return v % 2 == 0; };
  Subject<int, QString> source;
  Recorder completes, fails;
  completes.subscribe(source.asSignal().filter(even));
  source.sendNext(1);
  source.sendNext(2);
  source.sendNext(3);
  source.sendNext(4);
  source.sendCompleted();
  EXPECT_EQ(completes.events, QStringList({"next 2", "next 4", "completed"}));

  // The error skips the condition, which is asked about values alone.
  fails.subscribe(IntSignal::error("bad").filter(even));
  EXPECT_EQ(fails.events, QStringList({"error bad"}));
}

TEST(Signal, DisposingAFilteredSubscriptionLetsGoOfTheSource) {
  Subject<int, QString> source;
  Recorder r;
  Disposable d = r.subscribe(source.asSignal().filter([](const int&) { return true; }));
  source.sendNext(1);
  d.dispose();
  source.sendNext(2);
  EXPECT_EQ(r.events, QStringList({"next 1"}));
  // Disposing the outer subscription reaches through the filter to the source; otherwise the
  // subject would keep a subscriber that can hear nothing.
  EXPECT_EQ(source.subscriberCount(), 0);
}

TEST(Subject, SendsToCurrentSubscribersInOrderAndEndsForLaterOnes) {
  Subject<int, QString> subject;
  QStringList order;
  subject.sendNext(0);  // nobody listens yet
  Disposable a = subject.asSignal().subscribe([&](const int& v) { order << QString("a%1").arg(v); });
  subject.asSignal().subscribe([&](const int& v) { order << QString("b%1").arg(v); },
                               [&](const QString& e) { order << "b:" + e; });
  subject.sendNext(1);
  // Removes a alone, so 2 reaches b only. The error then ends the subject, and the 3 sent after it
  // is dropped.
  a.dispose();
  subject.sendNext(2);
  subject.sendError("gone");
  subject.sendNext(3);
  EXPECT_EQ(order, QStringList({"a1", "b1", "b2", "b:gone"}));

  Recorder late;
  // A subject that has ended keeps its ending for those who come later: they get the error at
  // once, but none of the earlier values.
  late.subscribe(subject.asSignal());
  EXPECT_EQ(late.events, QStringList({"error gone"}));
}
