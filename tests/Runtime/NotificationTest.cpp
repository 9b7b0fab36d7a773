/*
 * Checks how posts are matched to observers by name and sender, when a registration ends, and how
 * queued posts are merged. The center delivers before postNotification returns, while the queue
 * holds its posts until the scheduler runs. The queue tests therefore install a virtual clock
 * first, enqueue, call runPending and then compare what was heard.
 */
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/NotificationQueue.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

namespace {
// The tests use the addresses as sender identities; both hold 0, so nothing but the pointer can
// tell them apart.
const int senderA = 0;
const int senderB = 0;
}  // namespace

TEST(NotificationCenter, DeliversToMatchingObserversInOrder) {
  NotificationCenter center;
  QObject owner;
  QStringList heard;
  center.addObserver(&owner, "login", nullptr, [&](const Notification& n) { heard << "any sender:" + n.userInfo["user"].toString(); });
  center.addObserver(&owner, "login", &senderA, [&](const Notification&) { heard << "sender A"; });
  center.addObserver(&owner, "", nullptr, [&](const Notification& n) { heard << "every name:" + n.name; });

  // senderB fails the filter on senderA, so the second observer stays silent and two of the three
  // hear this post.
  center.postNotification("login", &senderB, {{"user", "u1"}});
  EXPECT_EQ(heard, QStringList({"any sender:u1", "every name:login"}));
  heard.clear();
  center.postNotification("login", &senderA);
  EXPECT_EQ(heard, QStringList({"any sender:", "sender A", "every name:login"}));
  heard.clear();
  center.postNotification("logout");
  EXPECT_EQ(heard, QStringList({"every name:logout"}));
}

TEST(NotificationCenter, ObserversLeaveWithTheirOwnerOrTheirToken) {
  NotificationCenter center;
  auto dying = std::make_unique<QObject>();
  QObject staying;
  int dyingCalls = 0, stayingCalls = 0, removedCalls = 0;
  center.addObserver(dying.get(), "n", nullptr, [&](const Notification&) { ++dyingCalls; });
  center.addObserver(&staying, "n", nullptr, [&](const Notification&) { ++stayingCalls; });
  const auto token = center.addObserver(&staying, "n", nullptr, [&](const Notification&) { ++removedCalls; });

  center.postNotification("n");
  dying.reset();
  // The token ends one registration, not its owner's other one: that one also hears the second
  // post and reaches 2.
  center.removeObserver(token);
  center.postNotification("n");
  EXPECT_EQ(dyingCalls, 1);
  EXPECT_EQ(removedCalls, 1);
  EXPECT_EQ(stayingCalls, 2);

  center.removeObserver(&staying);
  center.postNotification("n");
  EXPECT_EQ(stayingCalls, 2);
}

TEST(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalled) {
  NotificationCenter center;
  auto second = std::make_unique<QObject>();
  QObject first;
  int secondCalls = 0;
  // Destroys the other observer's owner in the middle of a delivery that has already begun. A
  // center that walked a list taken at the start without checking again would still call it, and
  // secondCalls would be 1.
  center.addObserver(&first, "n", nullptr, [&](const Notification&) { second.reset(); });
  center.addObserver(second.get(), "n", nullptr, [&](const Notification&) { ++secondCalls; });
  center.postNotification("n");
  EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationQueue, PostsAfterTheCurrentTurnOncePerNameAndSender) {
  ScopedVirtualScheduler clock;
  NotificationCenter center;
  NotificationQueue queue(center);
  QObject owner;
  QStringList heard;
  center.addObserver(&owner, "", nullptr, [&](const Notification& n) {
    heard << QString("%1/%2/%3").arg(n.name, n.object == &senderA ? "A" : "B", n.userInfo["v"].toString());
  });

  queue.enqueueNotificationAsap({"changed", &senderA, {{"v", 1}}});
  queue.enqueueNotificationAsap({"changed", &senderB, {{"v", 2}}});
  // Has the name and sender of the first entry, so that one is dropped and this one joins at the
  // end: v=1 is never heard, and B/2 comes before A/3.
  queue.enqueueNotificationAsap({"changed", &senderA, {{"v", 3}}});
  queue.enqueueNotificationAsap({"other", &senderA, {{"v", 4}}});
  EXPECT_TRUE(heard.isEmpty()) << "nothing is posted within the turn that queued it";

  clock.runPending();
  EXPECT_EQ(heard, QStringList({"changed/B/2", "changed/A/3", "other/A/4"}));

  heard.clear();
  queue.enqueueNotificationAsap({"changed", &senderA, {{"v", 5}}});
  clock.runPending();
  EXPECT_EQ(heard, QStringList({"changed/A/5"})) << "a later turn posts the same name again";
}

TEST(NotificationQueue, DefaultQueuePostsThroughTheDefaultCenter) {
  ScopedVirtualScheduler clock;
  QObject owner;
  int calls = 0;
  // The default center outlives this test, so the registration has to end with the local owner;
  // the handler refers to a local counter.
  NotificationCenter::defaultCenter().addObserver(&owner, "default-queue-test", nullptr, [&](const Notification&) { ++calls; });
  NotificationQueue::defaultQueue().enqueueNotificationAsap({"default-queue-test", nullptr, {}});
  NotificationQueue::defaultQueue().enqueueNotificationAsap({"default-queue-test", nullptr, {}});
  clock.runPending();
  EXPECT_EQ(calls, 1);
}
