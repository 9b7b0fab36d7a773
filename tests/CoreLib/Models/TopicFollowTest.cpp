/*
 * Drives a topic's follow and unfollow without a network. The fixture installs FakeEngine's
 * sender, so whatever a topic sends lands in a list and stays unanswered until the test calls
 * succeed() or fail() on it. Answering runs the block that came with the request, and that moves
 * the topic on from the requesting state. The gap between sending and answering lets a test look
 * at the state in between, ask a second time or cancel.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <vector>

#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "JsonText.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

namespace {

// Stands in for the request engine: records each request and lets the test answer it later.
class FakeEngine {
 public:
  // Cancelling only sets flags here. The recorded request stays in the list and checks the
  // cancelled flag when a test tries to answer it.
  class Handle : public INetRequestHandle {
   public:
    bool isBusy() const override { return busy; }
    void cancel() override {
      cancelled = true;
      busy = false;
    }
    // True from the start, because a request counts as running from the moment it is sent until it
    // is answered or cancelled.
    bool busy = true;
    bool cancelled = false;
  };

  struct Request {
    NetRequestBeanPtr bean;
    ServiceRequestSender::SuccessedBlock succeeded;
    ServiceRequestSender::FailedBlock failed;
    // The sender's caller gets this same handle, so a cancel made by the topic is seen when the
    // request is answered.
    std::shared_ptr<Handle> handle;

    // The topic the bean carries, and whether it asks to follow (else to unfollow).
    std::shared_ptr<Topic> topic() const {
      if (auto followBean = std::dynamic_pointer_cast<FollowTopicNetRequestBean>(bean)) return followBean->topic();
      if (auto unfollowBean = std::dynamic_pointer_cast<UnfollowTopicNetRequestBean>(bean)) return unfollowBean->topic();
      return nullptr;
    }
    bool isFollow() const { return bean->isKindOf<FollowTopicNetRequestBean>(); }

    void succeed() {
      if (handle->cancelled) return;  // a cancelled request calls none of its blocks
      // Cleared before the block runs, so code called from the block already finds the request
      // ended.
      handle->busy = false;
      // The answer is a bare BaseModel that says nothing about the topic, so the new state has to
      // follow from which request succeeded.
      if (succeeded) succeeded(std::make_shared<BaseModel>());
    }
    void fail() {
      if (handle->cancelled) return;
      handle->busy = false;
      if (failed) failed(ErrorBean::errorBeanWithErrorCode(300001, "失败"));
    }
  };

  // The returned function holds a plain pointer to this engine, so the engine must stay alive and
  // in place for as long as the function may be called.
  ServiceRequestSender::Sender sender() {
    return [this](const NetRequestBeanPtr& bean, ServiceRequestSender::SuccessedBlock succeeded,
                  ServiceRequestSender::FailedBlock failed) {
      requests.push_back({bean, std::move(succeeded), std::move(failed), std::make_shared<Handle>()});
      return requests.back().handle;
    };
  }

  // In order of sending. Another send may move the elements, so a reference to one holds only
  // until then.
  std::vector<Request> requests;
};

class TopicFollowTest : public testing::Test {
 protected:
  TopicFollowTest() { seams_.useRequestSender(engine_.sender()); }

  // Leaves the follow state unset, so its first use derives it from isFollowed.
  static std::shared_ptr<Topic> topic(bool isFollowed) {
    auto made = makeModel<Topic>(jsonObject(R"({"id": "t1", "name": "唱歌"})"));
    made->setIsFollowed(isFollowed);
    return made;
  }

  // Declared before seams_ and therefore destroyed after it, because the sender installed through
  // seams_ points into this engine.
  FakeEngine engine_;
  ScopedEngineSeams seams_;
};

TEST_F(TopicFollowTest, UnsetStateIsDerivedFromIsFollowedAndKept) {
  const auto followed = topic(true);
  // This first read derives the state and stores it, so it has to come before isFollowed is
  // changed below.
  EXPECT_EQ(followed->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  followed->setIsFollowed(false);
  EXPECT_EQ(followed->topicFollowStateEnum(), TopicFollowStateEnumFollowed) << "derived once, then kept";

  const auto notFollowed = topic(false);
  // In the other direction, setting the state also writes isFollowed: requesting leaves it at
  // false, followed turns it to true.
  notFollowed->setTopicFollowStateEnum(TopicFollowStateEnumRequesting);
  EXPECT_FALSE(notFollowed->isFollowed());
  notFollowed->setTopicFollowStateEnum(TopicFollowStateEnumFollowed);
  EXPECT_TRUE(notFollowed->isFollowed());
}

// Whichever instance asked, a successful request never leaves its topic "under way".
TEST_F(TopicFollowTest, EndsFollowedOrNotFollowed) {
  // A success ends in the state asked for, a failure in the one from before. In the last row a
  // followed topic asks to unfollow, is refused and ends followed again.
  const struct {
    bool startsFollowed;
    bool follow;
    bool succeeds;
    TopicFollowStateEnum endState;
  } cases[] = {
      {false, true, true, TopicFollowStateEnumFollowed},
      {false, true, false, TopicFollowStateEnumNotFollowed},
      {true, false, true, TopicFollowStateEnumNotFollowed},
      {true, false, false, TopicFollowStateEnumFollowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "follow " << c.follow << " succeeds " << c.succeeds);
    // The engine lives through all the rows, so without this the count of one request below would
    // fail from the second row on.
    engine_.requests.clear();
    const auto screenTopic = topic(c.startsFollowed);  // not the instance of any cached list
    std::vector<TopicFollowStateEnum> heard;
    QObject owner;
    screenTopic->observeTopicFollowStateEnum(&owner, [&heard](TopicFollowStateEnum state) { heard.push_back(state); });
    c.follow ? screenTopic->follow() : screenTopic->unfollow();

    // Stops the test if nothing was sent, since back() must not be called on an empty list.
    ASSERT_EQ(engine_.requests.size(), 1u);
    auto& request = engine_.requests.back();
    // Compares pointers: the request has to carry this very object and not another topic with the
    // same id.
    EXPECT_EQ(request.topic(), screenTopic);
    EXPECT_EQ(request.isFollow(), c.follow);
    EXPECT_EQ(screenTopic->topicFollowStateEnum(), TopicFollowStateEnumRequesting);
    EXPECT_EQ(screenTopic->isFollowed(), c.startsFollowed) << "begin leaves isFollowed alone";

    c.succeeds ? request.succeed() : request.fail();
    EXPECT_EQ(screenTopic->topicFollowStateEnum(), c.endState);
    EXPECT_EQ(screenTopic->isFollowed(), c.endState == TopicFollowStateEnumFollowed);
    const TopicFollowStateEnum start = c.startsFollowed ? TopicFollowStateEnumFollowed : TopicFollowStateEnumNotFollowed;
    EXPECT_EQ(heard, (std::vector<TopicFollowStateEnum>{start, TopicFollowStateEnumRequesting, c.endState}))
        << "an observer hears the state at once, the request starting and its end";
  }
}

TEST_F(TopicFollowTest, NothingIsSentWhenAlreadyThere) {
  topic(true)->follow();
  topic(false)->unfollow();
  EXPECT_TRUE(engine_.requests.empty());

  // A never-read state of a followed topic reads as followed, so unfollowing it does send.
  topic(true)->unfollow();
  EXPECT_EQ(engine_.requests.size(), 1u);
}

// An unanswered follow blocks another one. A failure puts the state back to not followed, and then
// the next follow is sent as a new request.
TEST_F(TopicFollowTest, ASecondFollowWhileOneRunsSendsNothing) {
  const auto subject = topic(false);
  subject->follow();
  subject->follow();
  ASSERT_EQ(engine_.requests.size(), 1u);

  engine_.requests[0].fail();
  subject->follow();  // the failed one is over: a new one may go
  ASSERT_EQ(engine_.requests.size(), 2u);
  engine_.requests[1].succeed();
  EXPECT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
}

TEST_F(TopicFollowTest, UnfollowCancelsARunningFollow) {
  const auto subject = topic(false);
  subject->follow();
  // isFollowed is still false at this point, yet the call is not dropped as already done: while a
  // follow is running, unfollow cancels it and sends its own request.
  subject->unfollow();
  ASSERT_EQ(engine_.requests.size(), 2u);
  EXPECT_TRUE(engine_.requests[0].handle->cancelled);
  EXPECT_EQ(subject->netRequestHandleForUnFollowTopic(), engine_.requests[1].handle);
  EXPECT_FALSE(engine_.requests[1].isFollow());

  engine_.requests[0].succeed();  // too late: cancelled
  engine_.requests[1].succeed();
  EXPECT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(subject->isFollowed());
}

TEST_F(TopicFollowTest, ATopicOutsideASharedPointerSendsNothing) {
  // The request bean holds its topic in a shared pointer, which an object on the stack cannot
  // supply. The state must then stay out of requesting, as no answer would ever come to end it.
  Topic onStack;
  onStack.setTopicId("t1");
  onStack.follow();
  EXPECT_TRUE(engine_.requests.empty());
  EXPECT_EQ(onStack.topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
}

TEST_F(TopicFollowTest, AnArchivedOrCopiedTopicIsNotLeftUnderWay) {
  const auto subject = topic(true);
  subject->unfollow();
  ASSERT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumRequesting);
  const auto restored = ModelArchive::unarchiveObject<Topic>(ModelArchive::archivedData(subject));
  ASSERT_NE(restored, nullptr);
  // Sending the unfollow left isFollowed at true, so the restored topic reads as followed. The
  // running request and its handle are not carried over.
  EXPECT_EQ(restored->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  EXPECT_EQ(restored->netRequestHandleForUnFollowTopic(), nullptr);
  // Only the topic that sent the request hears its answer, so a copy starts from what is known.
  const auto copied = std::static_pointer_cast<Topic>(subject->copy());
  EXPECT_EQ(copied->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
}

}  // namespace
