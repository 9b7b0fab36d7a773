// The voice cell against a player of its own on fake streams: the pointer runs at 50 points a
// second and then the strip scrolls, the time text, and the play image for every state of the
// cell's own post.

#include "App/Media/PlayerController.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/Posts.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"

#include <gtest/gtest.h>

namespace {

using VoiceItemStatus = AudioStream::ItemStatus;

// Pictures are compared as QImage, whose == looks at pixels, so separately loaded copies are
// equal.
QImage pictureNamed(const char* name) { return Image::imageNamed(QString::fromLatin1(name)).toImage(); }

// Each test gets a new fixture, so no player state carries over. The cells point at player but are
// locals of the test body, so they are gone before it is.
class DynamicVoiceTableViewCellTest : public testing::Test {
 protected:
  std::shared_ptr<DynamicDetailedlyViewModel> voiceRow(const QString& id, qint64 seconds = 65, int levels = 200,
                                                       int feed = DynamicTypeEnumStar, bool pinned = false) {
    DynamicCellPost post;
    post.id = id;
    post.topicType = TopicTypeEnumVoice;
    post.audioLength = seconds;
    post.levels = levels;
    post.isTop = pinned;
    return std::make_shared<DynamicDetailedlyViewModel>(DynamicTypeEnum(feed), post.make());
  }

  // Starts `id`'s clip, ready and loaded well ahead.
  FakeAudioStream& play(const std::shared_ptr<DynamicDetailedlyViewModel>& row) {
    // Loading is what makes the stream, so latest() is asked after this call. The post's id goes
    // along so that a cell can tell its own clip from another's.
    player.loadAndPlayWithUrl(QUrl(row->posts()->audioUrl()), row->posts()->postsId());
    FakeAudioStream* stream = streams.latest();
    stream->reportStatus(VoiceItemStatus::ReadyToPlay);
    stream->reportLoadedUpTo(1000);
    return *stream;
  }

  // Moves the clip to `hundredths` and lets the player read it.
  void at(FakeAudioStream& stream, qint64 hundredths) {
    // The time is a value over a timescale: 300 hundredths become 3000/1000, three seconds, which
    // the player reports as px() 300 once the observer has fired.
    stream.setCurrentTime(hundredths * 10, 1000);
    stream.fireTimeObserver();
  }

  // Declared ahead of player, so it is constructed first and destroyed after it; the player is
  // handed no factory, yet its streams come from here.
  FakeAudioStreamFactory streams;
  PlayerController player;
};

// The pointer starts at 13 and moves half a point per hundredth: at 100 it stands at 13 + 50 = 63,
// and at 250 at 13 + 125 = 138, the end of its travel. Past that it stays put and the strip's
// offset is 13 + px / 2 - 125, so 252 gives 14 and 300 gives 38. At 1 the half point is dropped.
TEST_F(DynamicVoiceTableViewCellTest, ThePointerRunsFiftyPointsASecondThenTheStripScrollsUnderIt) {
  ASSERT_EQ(DynamicVoiceTableViewCell::pointerTravel(), 125);  // (375 - 125) / 2
  DynamicVoiceTableViewCell cell(&player);
  const auto row = voiceRow(QStringLiteral("v1"));
  cell.setViewModel(row);
  EXPECT_EQ(cell.histograms().size(), 200);
  // Five points for each of the 200 bars plus 125: 1125.
  EXPECT_EQ(cell.widthOfScrollContentLayoutConstraint(), 200 * 5 + 125);
  EXPECT_EQ(cell.scrollView()->contentSize().width(), 200 * 5 + 125);
  FakeAudioStream& stream = play(row);

  struct Step {
    qint64 px;
    qreal pointer;
    qreal offset;
  };
  for (const Step& step : {Step{1, 13, 0}, Step{100, 63, 0}, Step{250, 138, 0}, Step{252, 138, 14}, Step{300, 138, 38},
                           Step{0, 13, 0}}) {
    SCOPED_TRACE(step.px);
    at(stream, step.px);
    ASSERT_EQ(player.px(), step.px);
    EXPECT_EQ(cell.toLeftOfPlayerProgressPointerLayoutConstraint(), step.pointer);
    // QRect takes right as left + width - 1, so center() of an even width lies one pixel left of
    // the middle: x 0 and width 26 give 12, not 13.
    EXPECT_EQ(cell.pointerView()->geometry().center().x() + 1, qRound(step.pointer));
    EXPECT_EQ(cell.scrollView()->contentOffset(), QPointF(step.offset, 0));
  }
  // The last step left the clip at 0, so it is moved out again to give the reset something to
  // undo.
  at(stream, 300);
  // Another post takes the player: this cell's pointer and strip go back to the start.
  play(voiceRow(QStringLiteral("v2")));
  EXPECT_EQ(cell.toLeftOfPlayerProgressPointerLayoutConstraint(), 13);
  EXPECT_EQ(cell.scrollView()->contentOffset(), QPointF(0, 0));
}

// Both cells share one player, so each has to match its changes against its own post: v1 moves
// while v2 stays at rest.
TEST_F(DynamicVoiceTableViewCellTest, OnlyTheCellOfThePlayingPostMoves) {
  DynamicVoiceTableViewCell playing(&player);
  DynamicVoiceTableViewCell other(&player);
  const auto row = voiceRow(QStringLiteral("v1"));
  playing.setViewModel(row);
  other.setViewModel(voiceRow(QStringLiteral("v2")));
  FakeAudioStream& stream = play(row);
  at(stream, 300);
  EXPECT_EQ(playing.toLeftOfPlayerProgressPointerLayoutConstraint(), 138);
  EXPECT_EQ(other.toLeftOfPlayerProgressPointerLayoutConstraint(), 13);
  EXPECT_EQ(other.scrollView()->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(other.timeLabel()->text(), QStringLiteral("00:00/01:05"));
  EXPECT_EQ(other.playerButton()->currentImage().toImage(), pictureNamed("play.png"));
}

TEST_F(DynamicVoiceTableViewCellTest, TheTimeReadsElapsedOverTheClipsLength) {
  for (const auto& [seconds, total] : {std::pair<qint64, const char*>{65, "01:05"}, {600, "10:00"}, {59, "00:59"}, {0, "00:00"}}) {
    EXPECT_EQ(DynamicVoiceTableViewCell::totalTimeText(seconds), QString::fromLatin1(total));
  }
  DynamicVoiceTableViewCell cell(&player);
  const auto row = voiceRow(QStringLiteral("v1"), 65);
  cell.setViewModel(row);
  EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("00:00/01:05"));
  FakeAudioStream& stream = play(row);
  // This is 12.5 seconds; the fraction is dropped, so the label reads 00:12.
  at(stream, 1250);
  EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("00:12/01:05"));
  player.stop();
  cell.setViewModel(row);
  EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("00:00/01:05"));
}

TEST_F(DynamicVoiceTableViewCellTest, ThePlayImageFollowsEveryStateOfItsOwnPost) {
  DynamicVoiceTableViewCell cell(&player);
  const auto row = voiceRow(QStringLiteral("v1"));
  cell.setViewModel(row);
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("play.png"));

  FakeAudioStream& stream = play(row);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("pause.png"));
  at(stream, 200);
  // The data runs out at the current time: buffering, without the table reloading.
  stream.reportLoadedUpTo(2);
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumBuffering);
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("player_loading.png"));
  stream.reportLoadedUpTo(100);
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("pause.png"));
  // The same address and id again pause the clip instead of starting it over, and a third call
  // resumes it. The play helper would also report the stream ready and loaded.
  player.loadAndPlayWithUrl(QUrl(row->posts()->audioUrl()), row->posts()->postsId());
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumPaused);
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("play.png"));
  player.loadAndPlayWithUrl(QUrl(row->posts()->audioUrl()), row->posts()->postsId());
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("pause.png"));
  player.stop();
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("play.png"));
}

TEST_F(DynamicVoiceTableViewCellTest, AReusedCellRebuildsItsStripAndTakesTheNewPostsState) {
  DynamicVoiceTableViewCell cell(&player);
  const auto first = voiceRow(QStringLiteral("v1"), 65, 200);
  cell.setViewModel(first);
  FakeAudioStream& stream = play(first);
  at(stream, 300);
  ASSERT_EQ(cell.scrollView()->contentOffset(), QPointF(38, 0));
  // v1 is still in the player here, so the cell must show v2 at rest with its own 30 seconds, and
  // keep nothing of v1's position.
  cell.setViewModel(voiceRow(QStringLiteral("v2"), 30, 0));  // a post without levels
  EXPECT_TRUE(cell.histograms().isEmpty());
  EXPECT_EQ(cell.widthOfScrollContentLayoutConstraint(), 125);
  EXPECT_EQ(cell.scrollContentView()->children().size(), 1);  // the old spectrum is gone
  EXPECT_EQ(cell.toLeftOfPlayerProgressPointerLayoutConstraint(), 13);
  EXPECT_EQ(cell.scrollView()->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(cell.playerButton()->currentImage().toImage(), pictureNamed("play.png"));
  EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("00:00/00:30"));
}

// Every row here is pinned, but the band's 35 points are kept in the topic feed alone: the header
// moves from 10 to 45, and the row is 304 against the star feed's 269.
TEST_F(DynamicVoiceTableViewCellTest, APinnedVoicePostKeepsRoomForItsBandOnlyInATopicFeed) {
  // The heights the feeds give a pinned voice post's row.
  const struct {
    int feed;
    int rowHeight;
  } cases[] = {{DynamicTypeEnumStar, 269}, {DynamicTypeEnumFans, 334}, {DynamicTypeEnumTopic, 304}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feed);
    DynamicVoiceTableViewCell cell(&player);
    const auto row = voiceRow(QStringLiteral("v1"), 65, 10, c.feed, true);
    cell.setViewModel(row);
    cell.resize(375, c.rowHeight);
    cell.show();
    // No table lays the cell out here, and activate() applies the geometry at once, without
    // waiting for the event loop, before the positions are read.
    cell.contentView()->layout()->activate();
    const bool topic = c.feed == DynamicTypeEnumTopic;
    EXPECT_LE(cell.sizeHint().height(), c.rowHeight) << "its parts fit the row";
    // The bar closes the row, whatever room the row leaves above it.
    EXPECT_EQ(cell.actionBars()->geometry().bottom() + 1, c.rowHeight);
    EXPECT_EQ(cell.toTopOfContentViewPointerLayoutConstraint(), topic ? 35 : 0);
    EXPECT_EQ(cell.headerView()->y(), 10 + (topic ? 35 : 0));
    EXPECT_EQ(cell.pinnedBandView()->isVisibleTo(&cell), topic);
    EXPECT_EQ(cell.topicButton()->isVisibleTo(&cell), c.feed == DynamicTypeEnumFans);
    EXPECT_EQ(cell.reportButton()->isVisibleTo(&cell), c.feed != DynamicTypeEnumStar);
  }
}

TEST_F(DynamicVoiceTableViewCellTest, ThePlayButtonAndTheBarsReportTheRowAndAnUnknownBarModeChangesNothing) {
  DynamicVoiceTableViewCell cell(&player);
  const auto row = voiceRow(QStringLiteral("v1"));
  int plays = 0;
  int comments = 0;
  cell.setTapPlayOrPauseActionBlock([&](const std::shared_ptr<DynamicDetailedlyViewModel>& item) {
    EXPECT_EQ(item, row);
    ++plays;
  });
  cell.setTapCommentActionBlock([&](const std::shared_ptr<DynamicDetailedlyViewModel>&) { ++comments; });
  // The block is already set, but without a view model there is no row to report.
  cell.playerButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(plays, 0);  // no row yet
  cell.setViewModel(row);
  cell.playerButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  // Each bar has its own comment button, and both run the same block, hence two comments.
  cell.nomarlCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  cell.rewardCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(comments, 2);
  EXPECT_EQ(cell.nomarlCommentButton()->title(), QStringLiteral("评论"));

  // Unset, the reward bar: the feeds that leave it so tip voice posts too.
  EXPECT_EQ(cell.dynamicVoiceDetailedlyType(), 1);
  // The cell is never shown in this test, so isVisible would be false for both bars; isVisibleTo
  // leaves the cell's own state out.
  EXPECT_TRUE(cell.rewardView()->isVisibleTo(&cell));
  cell.setDynamicVoiceDetailedlyType(0);
  EXPECT_TRUE(cell.commentAndShareView()->isVisibleTo(&cell));
  EXPECT_FALSE(cell.rewardView()->isVisibleTo(&cell));
  // A known mode comes first, so the reward bar is showing when 7 arrives. The 7 is stored and
  // read back, but the bars stay as they were.
  cell.setDynamicVoiceDetailedlyType(1);
  cell.setDynamicVoiceDetailedlyType(7);
  EXPECT_EQ(cell.dynamicVoiceDetailedlyType(), 7);
  EXPECT_TRUE(cell.rewardView()->isVisibleTo(&cell));
  EXPECT_FALSE(cell.commentAndShareView()->isVisibleTo(&cell));
}

}  // namespace
