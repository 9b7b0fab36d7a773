/*
 * Checks a sender that holds a queue of ids and sends the oldest one on a timer tick, with a
 * virtual clock in place of real time and a fake in place of the network. An id stays queued while
 * its request runs; the answer then either removes it or leaves it for the next tick. The tests
 * advance the clock by kTick, count the requests the fake received and answer them by index,
 * starting at 0.
 */
#include "CoreLib/Services/Background/WaitingQueueSender.h"

#include <gtest/gtest.h>

#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "FakeRequestSender.h"
#include "Platform/Runtime/VirtualScheduler.h"

namespace {

// The request the sender under test makes for each waiting id.
class QueuedItemNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(QueuedItemNetRequestBean)
 public:
  explicit QueuedItemNetRequestBean(QString item) : item_(std::move(item)) {}
  QString item() const { return item_; }

 private:
  QString item_;
};

}  // namespace

DEFINE_DECLARED_CLASS(QueuedItemNetRequestBean, DeclaredObject, field("item", &QueuedItemNetRequestBean::item_))

namespace {

// Taken from the sender itself, so the tests follow a change of its interval.
constexpr qint64 kTick = WaitingQueueSender::kIntervalMs;

class WaitingQueueSenderTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the first tick falls kTick after the
  // start of the virtual clock.
  WaitingQueueSenderTest() { sender.start(); }

  QString sentItem(int index) const { return fake.beanAt<QueuedItemNetRequestBean>(index)->item(); }

  // Declared before sender, like fake, so that both are in place when the sender starts and are
  // destroyed after it.
  ScopedVirtualScheduler clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  FakeRequestSender fake;
  WaitingQueueSender sender{QStringLiteral("com.brimvale.WaitingQueueSenderTest"),
                            [](const QString& item) { return std::make_shared<QueuedItemNetRequestBean>(item); }};
};

TEST_F(WaitingQueueSenderTest, SendsNothingBeforeTheFirstTickThenTheOldestIdOnce) {
  sender.insertItem("older");
  sender.insertItem("newer");
  sender.insertItem("");  // refused
  // The queue lists the newest id first, so the one to send next is at its end.
  EXPECT_EQ(sender.waitingQueue(), QStringList({"newer", "older"}));

  clock.advance(kTick - 1);
  EXPECT_EQ(fake.count(), 0);
  clock.advance(1);
  ASSERT_EQ(fake.count(), 1);
  EXPECT_EQ(sentItem(0), "older");
  EXPECT_EQ(sender.waitingQueue(), QStringList({"newer", "older"})) << "kept until the server settles it";
}

TEST_F(WaitingQueueSenderTest, HowTheAnswerDecidesWhetherTheIdIsSentAgain) {
  struct Case {
    const char* name;
    std::function<void(FakeRequestSender&)> answer;
    bool sentAgain;
  };
  // The same number can lead either way: 500 through refuse() is the server's own status and
  // settles the id, while 500 from errorBeanWithNSError() means the exchange failed and keeps it.
  // Of the answers that can't be used in full, 2006 drops the id, but 2003 and 2007 keep it, as
  // they leave open what the server decided.
  const Case cases[] = {
      {"accepted", [](FakeRequestSender& f) { f.accept(0); }, false},
      {"refused by the server", [](FakeRequestSender& f) { f.refuse(0, 0, "no such post"); }, false},
      {"refused with a large status", [](FakeRequestSender& f) { f.refuse(0, 300008); }, false},
      // Statuses that look like an HTTP status or a platform code are still the server's answer.
      {"refused with status 500", [](FakeRequestSender& f) { f.refuse(0, 500, "内部错误"); }, false},
      {"refused with status -1", [](FakeRequestSender& f) { f.refuse(0, -1); }, false},
      // The server said success; only the envelope's data member is missing.
      {"accepted without data", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithErrorCode(2006, "丢失有效数据字段(data)")); }, false},
      {"builder refused the request", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithErrorCode(1005, "丢失关键参数 : userId")); }, false},
      {"connection lost", [](FakeRequestSender& f) { f.failInTransport(0); }, true},
      {"HTTP 503", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithNSError(503, "Service Unavailable")); }, true},
      {"HTTP 500", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithNSError(500, "Internal Server Error")); }, true},
      {"answer not JSON", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithErrorCode(2003, "not a dictionary")); }, true},
      {"answer without status", [](FakeRequestSender& f) { f.fail(0, ErrorBean::errorBeanWithErrorCode(2007, "no status")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's fake, so that request indexes start at 0 again for each row. The
    // fixture's own sender ticks on the same clock, but its queue is empty.
    FakeRequestSender fake;
    WaitingQueueSender sender("com.brimvale.WaitingQueueSenderTest.case",
                              [](const QString& item) { return std::make_shared<QueuedItemNetRequestBean>(item); });
    // The clock is not set back between rows; this sender's first tick comes kTick after this
    // call.
    sender.start();
    sender.insertItem("p1");
    clock.advance(kTick);
    ASSERT_EQ(fake.count(), 1);
    c.answer(fake);
    EXPECT_EQ(sender.waitingQueue(), c.sentAgain ? QStringList({"p1"}) : QStringList());

    // A second tick shows the effect: a kept id makes the count 2, a removed one leaves it at 1.
    clock.advance(kTick);
    EXPECT_EQ(fake.count(), c.sentAgain ? 2 : 1);
  }
}

TEST_F(WaitingQueueSenderTest, SendsSeveralIdsOnePerTickOldestFirst) {
  for (const char* id : {"a", "b", "c"}) sender.insertItem(id);
  QStringList sent;
  for (int tick = 0; tick < 3; ++tick) {
    clock.advance(kTick);
    ASSERT_EQ(fake.count(), tick + 1);
    sent << fake.beanAt<QueuedItemNetRequestBean>(tick)->item();
    // Without this answer the next tick would send nothing, because a request would still be
    // running.
    fake.accept(tick);
  }
  EXPECT_EQ(sent, QStringList({"a", "b", "c"}));
  EXPECT_TRUE(sender.waitingQueue().isEmpty());
  // One more tick with an empty queue must not send an id again.
  clock.advance(kTick);
  EXPECT_EQ(fake.count(), 3);
}

TEST_F(WaitingQueueSenderTest, ARefusedIdNoLongerBlocksNewerOnes) {
  sender.insertItem("refused");
  sender.insertItem("next");
  clock.advance(kTick);
  // If the refused id stayed at the old end of the queue, it would be sent again at the next tick
  // in place of "next".
  fake.refuse(0);
  clock.advance(kTick);
  ASSERT_EQ(fake.count(), 2);
  EXPECT_EQ(sentItem(1), "next");
}

TEST_F(WaitingQueueSenderTest, AnIdFailingInTransportIsRetriedBeforeNewerOnesUntilAccepted) {
  sender.insertItem("old");
  sender.insertItem("new");
  clock.advance(kTick);
  fake.failInTransport(0);
  clock.advance(kTick);
  fake.failInTransport(1);
  clock.advance(kTick);
  // The first two attempts fail and the third is accepted, so "new" gets its turn at the fourth
  // tick.
  fake.accept(2);
  clock.advance(kTick);
  ASSERT_EQ(fake.count(), 4);
  EXPECT_EQ(QStringList({sentItem(0), sentItem(1), sentItem(2), sentItem(3)}), QStringList({"old", "old", "old", "new"}));
}

TEST_F(WaitingQueueSenderTest, OneRequestAtATimeAndIdsAddedMeanwhileWaitTheirTurn) {
  sender.insertItem("first");
  clock.advance(kTick);
  ASSERT_EQ(fake.count(), 1);

  sender.insertItem("second");  // while "first" is in flight
  clock.advance(kTick);
  EXPECT_EQ(fake.count(), 1) << "a tick while a request runs sends nothing";
  EXPECT_EQ(sender.waitingQueue(), QStringList({"second", "first"}));

  fake.accept(0);
  EXPECT_EQ(sender.waitingQueue(), QStringList({"second"})) << "the answer removes the id it was for";
  clock.advance(kTick);
  ASSERT_EQ(fake.count(), 2);
  EXPECT_EQ(sentItem(1), "second");
}

TEST_F(WaitingQueueSenderTest, StopCancelsTheRunningRequestAndStartTwiceKeepsOneTimer) {
  sender.insertItem("p1");
  clock.advance(kTick / 2);
  sender.start();  // already running: the first tick stays 60 s after the first start
  // Completes one interval since the first start. Had the second start() set the timer back, its
  // tick would fall at 1.5 × kTick and the count here would still be 0.
  clock.advance(kTick / 2);
  ASSERT_EQ(fake.count(), 1);

  sender.stop();
  EXPECT_TRUE(fake.last().handle->cancelled);
  EXPECT_FALSE(sender.isRunning());
  // Three intervals without a new request show that stop() ended the timer as well as the request.
  clock.advance(3 * kTick);
  EXPECT_EQ(fake.count(), 1);
  EXPECT_EQ(sender.waitingQueue(), QStringList({"p1"})) << "a cancelled request keeps its id";

  sender.start();
  // After a new start() a full interval passes again before the kept id is sent a second time.
  clock.advance(kTick - 1);
  EXPECT_EQ(fake.count(), 1);
  clock.advance(1);
  EXPECT_EQ(fake.count(), 2);
}

}  // namespace
