#include <gtest/gtest.h>

#include <vector>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Topic.h"
#include "JsonText.h"

namespace {

// Stands in for the request engine: records each request, starts it (begin runs before the call
// returns, as the engine does) and lets the test answer it later.
class FakeFollowSender : public ITopicFollowRequestSender {
 public:
  // An empty block is no block, as with the engine.
  static void call(const std::function<void()>& block) {
    if (block) block();
  }

  class Handle : public INetRequestHandle {
   public:
    bool isBusy() const override { return busy; }
    void cancel() override {
      cancelled = true;
      busy = false;
    }
    bool busy = true;
    bool cancelled = false;
  };

  struct Request {
    std::weak_ptr<Topic> topic;  // weak, as the engine holds nothing but the blocks
    bool follow;
    Blocks blocks;
    std::shared_ptr<Handle> handle;

    void succeed() {
      if (handle->cancelled) return;  // a cancelled request calls none of its blocks
      handle->busy = false;
      call(blocks.succeeded);
      call(blocks.end);
    }
    void fail() {
      if (handle->cancelled) return;
      handle->busy = false;
      if (blocks.failed) blocks.failed(ErrorBean::errorBeanWithErrorCode(300001, "失败"));
      call(blocks.end);
    }
  };

  NetRequestHandle sendFollowRequest(const std::shared_ptr<Topic>& topic, bool follow, Blocks blocks) override {
    requests.push_back({topic, follow, std::move(blocks), std::make_shared<Handle>()});
    call(requests.back().blocks.begin);
    return requests.back().handle;
  }

  std::vector<Request> requests;
};

class TopicFollowTest : public testing::Test {
 protected:
  void SetUp() override { Topic::setFollowRequestSender(sender_); }
  void TearDown() override { Topic::setFollowRequestSender(nullptr); }

  static std::shared_ptr<Topic> topic(bool isFollowed) {
    auto made = makeModel<Topic>(jsonObject(R"({"id": "t1", "name": "唱歌"})"));
    made->setIsFollowed(isFollowed);
    return made;
  }

  std::shared_ptr<FakeFollowSender> sender_ = std::make_shared<FakeFollowSender>();
};

TEST_F(TopicFollowTest, UnsetStateIsDerivedFromIsFollowedAndKept) {
  const auto followed = topic(true);
  EXPECT_EQ(followed->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  followed->setIsFollowed(false);
  EXPECT_EQ(followed->topicFollowStateEnum(), TopicFollowStateEnumFollowed) << "derived once, then kept";

  const auto notFollowed = topic(false);
  notFollowed->setTopicFollowStateEnum(TopicFollowStateEnumRequesting);
  EXPECT_FALSE(notFollowed->isFollowed());
  notFollowed->setTopicFollowStateEnum(TopicFollowStateEnumFollowed);
  EXPECT_TRUE(notFollowed->isFollowed());
}

// Whichever instance asked, a successful request never leaves its topic "under way".
TEST_F(TopicFollowTest, EndsFollowedOrNotFollowed) {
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
    sender_->requests.clear();
    const auto screenTopic = topic(c.startsFollowed);  // not the instance of any cached list
    c.follow ? screenTopic->follow() : screenTopic->unfollow();

    ASSERT_EQ(sender_->requests.size(), 1u);
    auto& request = sender_->requests.back();
    EXPECT_EQ(request.topic.lock(), screenTopic);
    EXPECT_EQ(request.follow, c.follow);
    EXPECT_EQ(screenTopic->topicFollowStateEnum(), TopicFollowStateEnumRequesting);
    EXPECT_EQ(screenTopic->isFollowed(), c.startsFollowed) << "begin leaves isFollowed alone";

    c.succeeds ? request.succeed() : request.fail();
    EXPECT_EQ(screenTopic->topicFollowStateEnum(), c.endState);
    EXPECT_EQ(screenTopic->isFollowed(), c.endState == TopicFollowStateEnumFollowed);
  }
}

TEST_F(TopicFollowTest, NothingIsSentWhenAlreadyThere) {
  topic(true)->follow();
  topic(false)->unfollow();
  EXPECT_TRUE(sender_->requests.empty());

  // A never-read state of a followed topic reads as followed, so unfollowing it does send.
  topic(true)->unfollow();
  EXPECT_EQ(sender_->requests.size(), 1u);
}

TEST_F(TopicFollowTest, ASecondFollowWhileOneRunsSendsNothing) {
  const auto subject = topic(false);
  subject->follow();
  subject->follow();
  ASSERT_EQ(sender_->requests.size(), 1u);

  sender_->requests[0].fail();
  subject->follow();  // the failed one is over: a new one may go
  ASSERT_EQ(sender_->requests.size(), 2u);
  sender_->requests[1].succeed();
  EXPECT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
}

TEST_F(TopicFollowTest, UnfollowCancelsARunningFollow) {
  const auto subject = topic(false);
  subject->follow();
  subject->unfollow();
  ASSERT_EQ(sender_->requests.size(), 2u);
  EXPECT_TRUE(sender_->requests[0].handle->cancelled);
  EXPECT_EQ(subject->netRequestHandleForUnFollowTopic(), sender_->requests[1].handle);
  EXPECT_FALSE(sender_->requests[1].follow);

  sender_->requests[0].succeed();  // too late: cancelled
  sender_->requests[1].succeed();
  EXPECT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(subject->isFollowed());
}

TEST_F(TopicFollowTest, RequestBlocksKeepTheTopicAlive) {
  std::weak_ptr<Topic> weak;
  {
    const auto subject = topic(false);
    weak = subject;
    subject->follow();
  }
  ASSERT_FALSE(weak.expired());
  sender_->requests[0].succeed();
  EXPECT_TRUE(weak.lock()->isFollowed());
}

TEST_F(TopicFollowTest, ATopicOutsideASharedPointerSendsNothing) {
  Topic onStack;
  onStack.setTopicId("t1");
  onStack.follow();
  EXPECT_TRUE(sender_->requests.empty());
  EXPECT_EQ(onStack.topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
}

TEST_F(TopicFollowTest, AnArchivedTopicIsNotLeftUnderWay) {
  const auto subject = topic(true);
  subject->unfollow();
  ASSERT_EQ(subject->topicFollowStateEnum(), TopicFollowStateEnumRequesting);
  const auto restored = ModelArchive::unarchiveObject<Topic>(ModelArchive::archivedData(subject));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  EXPECT_EQ(restored->netRequestHandleForUnFollowTopic(), nullptr);
}

}  // namespace
