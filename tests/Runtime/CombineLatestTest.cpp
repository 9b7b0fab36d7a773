/*
 * Drives combineLatest with two hand-fed Subjects and compares a text log of everything its
 * subscriber receives. Nothing is sent until both sources have a value; after that each new value
 * from either sends the latest pair. The tests also count the Subjects' subscribers, because a
 * combination that has ended or been disposed must leave none behind. The last test uses sources
 * that answer inside subscribe() instead.
 */
#include "Platform/Runtime/CombineLatest.h"
#include "Platform/Runtime/Subject.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <tuple>

namespace {

// Two hot sources of different types, and every event of one combined subscription as text.
struct CombinedPair {
  Subject<QString, QString> text;
  Subject<int, QString> count;
  QStringList events;
  Disposable subscription;

  CombinedPair() {
    // The callbacks capture this, so the fixture has to stay where it was built: the tests keep it
    // as a local and pass it by reference.
    subscription = combineLatest(text.asSignal(), count.asSignal())
                       .subscribe(
                           [this](const std::tuple<QString, int>& both) {
                             events << QString("%1+%2").arg(std::get<0>(both)).arg(std::get<1>(both));
                           },
                           [this](const QString& e) { events << "error " + e; }, [this] { events << "completed"; });
  }
  // A subscription to sources that never end holds them until it is disposed.
  ~CombinedPair() { subscription.dispose(); }
};

}  // namespace

TEST(CombineLatest, WaitsForEverySourceThenSendsTheLatestOfAllOnEachChange) {
  CombinedPair p;
  p.text.sendNext("a");
  // Replaces "a" before the count arrives, so the first pair is ab+1 and "a" never shows up in the
  // log.
  p.text.sendNext("ab");
  EXPECT_TRUE(p.events.isEmpty()) << "the count has not spoken yet";
  p.count.sendNext(1);
  p.text.sendNext("abc");
  p.count.sendNext(2);
  // A repeated value counts as a change too: this second 2 adds another abc+2.
  p.count.sendNext(2);
  EXPECT_EQ(p.events, QStringList({"ab+1", "abc+1", "abc+2", "abc+2"}));
}

TEST(CombineLatest, EndsWithTheFirstErrorOrWhenEverySourceCompleted) {
  struct Case {
    const char* name;
    std::function<void(CombinedPair&)> play;
    QStringList expected;
  };
  const Case cases[] = {
      {"an error of either source ends it",
       [](CombinedPair& p) {
         p.text.sendNext("a");
         p.count.sendError("offline");
         p.text.sendNext("late");
       },
       {"error offline"}},
      {"one completed source keeps its last value",
       [](CombinedPair& p) {
         p.text.sendNext("a");
         p.count.sendNext(1);
         p.count.sendCompleted();
         p.text.sendNext("b");
         p.text.sendCompleted();
       },
       {"a+1", "b+1", "completed"}},
      {"a source that completes without a value ends it at once",
       [](CombinedPair& p) {
         p.text.sendNext("a");
         // Without a count no pair can ever form, so completion does not wait for the text source,
         // and the "b" sent afterwards is dropped.
         p.count.sendCompleted();
         p.text.sendNext("b");
       },
       {"completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombinedPair p;
    c.play(p);
    EXPECT_EQ(p.events, c.expected);
    EXPECT_EQ(p.text.subscriberCount(), 0) << "the end lets go of the sources";
  }
}

TEST(CombineLatest, DisposalStopsDeliveryAndLetsGoOfEverySource) {
  CombinedPair p;
  p.text.sendNext("a");
  p.count.sendNext(1);
  EXPECT_EQ(p.text.subscriberCount(), 1);
  EXPECT_EQ(p.count.subscriberCount(), 1);
  // The fixture's destructor disposes this again, so a second dispose() has to be harmless.
  p.subscription.dispose();
  p.text.sendNext("b");
  EXPECT_EQ(p.events, QStringList({"a+1"}));
  EXPECT_EQ(p.text.subscriberCount(), 0);
  EXPECT_EQ(p.count.subscriberCount(), 0);
}

TEST(CombineLatest, SourcesThatAnswerAtOnceCombineInsideSubscribe) {
  using S = Signal<int, QString>;
  QList<int> sums;
  combineLatest(S::just(2), S::just(3), S::just(4)).subscribe([&](const std::tuple<int, int, int>& all) {
    sums << std::get<0>(all) + std::get<1>(all) + std::get<2>(all);
  });
  // One sum only, 2 + 3 + 4 = 9: no tuple goes out before all three sources have a value.
  EXPECT_EQ(sums, QList<int>({9}));
}
