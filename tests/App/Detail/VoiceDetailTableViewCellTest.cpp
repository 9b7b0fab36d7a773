// The voice content cell against a player of its own on fake streams: pointer, strip and time text
// by the player's state and position, the topic button, the author line.

#include "App/Detail/DetailPublisherHeaderView.h"
#include "App/Detail/VoiceDetailTableViewCell.h"
#include "App/Media/HistogramsView.h"
#include "App/Media/PlayerController.h"
#include "App/Shell/AppLayerConstant.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ScrollView.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "tests/App/Detail/DetailCellSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Drives one voice cell through a player whose streams are fakes, so a test sets the clip's
// position by hand and reads back constraints, scroll offset and labels. voiceModelOf builds the
// post the cell shows, and play() starts a clip under a post id; the two meet in that id, which
// decides whether the cell follows the player or stays at rest. Positions are in hundredths of a
// second, while streams take a value and a timescale. A new position reaches the cell only when
// the stream's time observer is fired.
std::shared_ptr<DetailViewModel> voiceModelOf(const QString& postsId, qint64 seconds, int levels = 40) {
  auto model = detailModelOf(DetailViewModelTypeEnumVoice, 0, PostsTypeEnumFans, postsId);
  QStringList spectrum;
  // Because 7 and 10 share no factor, the levels run 0, 0.7, 0.4, 0.1, 0.8 and so on, and every
  // tenth from 0 to 0.9 turns up once in ten.
  for (int i = 0; i < levels; ++i) spectrum << QString::number((i * 7 % 10) / 10.0);
  model->posts()->setAudioSpectrum(spectrum.join(QLatin1Char(',')));
  model->posts()->setAudioLength(seconds);
  model->posts()->setAudioUrl(QStringLiteral("http://127.0.0.1:9/files/voice/%1.mp3").arg(postsId));
  return model;
}

// On a 320-point phone, M = (320 - 125) / 2 = 97.5.
class VoiceDetailCell : public ::testing::Test {
 protected:
  VoiceDetailCell() { host.show(cell); }

  // Starts `postsId` on the player and puts it `hundredths` into its clip.
  void play(const QString& postsId, qint64 hundredths) {
    // Load first: latest() has to return the stream this call made, not that of an earlier clip.
    // For 1250 hundredths the stream is given 12500 / 1000, which is 12.5 s.
    player.loadAndPlayWithUrl(QUrl(QStringLiteral("http://127.0.0.1:9/files/voice/%1.mp3").arg(postsId)), postsId);
    FakeAudioStream* stream = streams.latest();
    stream->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
    stream->reportLoadedUpTo(600);
    stream->setCurrentTime(hundredths * 10, 1000);
    stream->fireTimeObserver();
  }
  // This is the constraint's constant, not the place the layout gave the pointer; the two differ
  // by a fixed inset and by rounding.
  qreal pointer() const { return cell->toLeftOfPlayerProgressPointerLayoutConstraint()->constant(); }
  qreal stripOffset() const { return cell->scrollView()->contentOffset().x(); }

  // The order of these members matters. The profile is in force before the cell is built, and the
  // player exists before its address is passed on. On the way out the host goes before the player,
  // so the cell never outlives the player it points to.
  ScopedDeviceProfile phone{DeviceProfile::small()};
  ScopedDetailPictures pictures;
  FakeAudioStreamFactory streams;
  PlayerController player;
  DetailCellHost host;
  // Shown as row 0 of the page, which owns it.
  VoiceDetailTableViewCell* cell = new VoiceDetailTableViewCell(&player);
};

TEST_F(VoiceDetailCell, PointerAndStripFollowThePlayersPosition) {
  EXPECT_DOUBLE_EQ(VoiceDetailTableViewCell::halfWidthMargin(), 97.5);
  cell->setViewModel(voiceModelOf(QStringLiteral("f3"), 65));
  // Five points for each of the 40 levels, plus one margin M: 297.5.
  EXPECT_DOUBLE_EQ(cell->widthOfScrollContentViewLayoutConstraint()->constant(), 40 * 5 + 97.5);
  EXPECT_EQ(cell->histograms().size(), 40);
  struct Case {
    qint64 px;
    qreal pointer;
    qreal offset;
  };
  // In this order: the strip keeps its offset while the pointer walks.
  const QList<Case> cases = {{1, 13, 0},   {3, 14, 0},       {100, 63, 0},    {195, 110, 0},
                             {300, 110.5, 65.5}, {250, 110.5, 40.5}, {100, 63, 40.5}, {0, 13, 0}};
  // The expected figures follow from half a point per hundredth, halves dropped, starting at 13:
  // px 3 gives 13 + 1 = 14. Past M the pointer stops at 13 + 97.5 = 110.5 and the strip moves
  // instead, to 150 - 97.5 + 13 = 65.5 for px 300. Going back to px 100 moves the pointer alone,
  // and px 0 also resets the strip.
  play(QStringLiteral("f3"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.px);
    streams.latest()->setCurrentTime(c.px * 10, 1000);
    streams.latest()->fireTimeObserver();
    ASSERT_EQ(player.px(), c.px);
    EXPECT_DOUBLE_EQ(pointer(), c.pointer);
    EXPECT_DOUBLE_EQ(stripOffset(), c.offset);
    // The laid-out position is in whole pixels, so 110.5 rounds up to 111 and x is 205.
    EXPECT_EQ(cell->progressPointer()->x(), 95 + qRound(c.pointer) - 1);
  }
}

TEST_F(VoiceDetailCell, TimeTextAndButtonByTheStateOfThisPost) {
  struct Case {
    const char* name;
    qint64 seconds;
    QString stopped;
  };
  // Minutes are padded to two digits but never turned into hours, so 6000 s reads 100:00.
  const QList<Case> lengths = {{"65 s", 65, "00:00/01:05"}, {"600 s", 600, "00:00/10:00"},
                               {"5 s", 5, "00:00/00:05"},  {"599 s", 599, "00:00/09:59"},
                               {"6000 s", 6000, "00:00/100:00"}};
  for (const Case& c : lengths) {
    SCOPED_TRACE(c.name);
    player.stop();
    cell->setViewModel(voiceModelOf(QStringLiteral("f3"), c.seconds));
    EXPECT_EQ(cell->timeLabel()->text(), c.stopped);
    EXPECT_EQ(cell->playerButtonImageName(), QString::fromLatin1(VoiceDetailTableViewCell::kPlayImage));
  }

  // This post plays: pause picture, running time; paused: play picture, time held.
  cell->setViewModel(voiceModelOf(QStringLiteral("f3"), 65));
  // 12.5 s must read 00:12: the running time is cut down to whole seconds, not rounded.
  play(QStringLiteral("f3"), 1250);
  cell->setViewModel(cell->viewModel());  // the screen reloads after the tap
  EXPECT_EQ(cell->playerButtonImageName(), QString::fromLatin1(VoiceDetailTableViewCell::kPauseImage));
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("00:12/01:05"));
  // Asking again for the post already playing pauses it, and the same call once more resumes it;
  // the URL can be empty because the clip is already loaded.
  player.loadAndPlayWithUrl(QUrl(), QStringLiteral("f3"));
  cell->setViewModel(cell->viewModel());
  EXPECT_EQ(cell->playerButtonImageName(), QString::fromLatin1(VoiceDetailTableViewCell::kPlayImage));
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("00:12/01:05"));

  // Another post takes the player: this one shows play, the pointer at rest and its own length.
  player.loadAndPlayWithUrl(QUrl(), QStringLiteral("f3"));
  // The cell gets no new model here, so it has to react to the change by itself. If it followed
  // the player whatever the post, 9 s would put its pointer at 110.5 and its text at 00:09.
  play(QStringLiteral("f8"), 900);
  EXPECT_EQ(cell->playerButtonImageName(), QString::fromLatin1(VoiceDetailTableViewCell::kPlayImage));
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("00:00/01:05"));
  EXPECT_DOUBLE_EQ(pointer(), 13);
  EXPECT_DOUBLE_EQ(stripOffset(), 0);
}

TEST_F(VoiceDetailCell, TopicButtonAndAuthorLine) {
  EXPECT_FALSE(cell->topicButton()->isVisibleTo(cell));
  EXPECT_EQ(cell->toBottomOfPlayerProgressPointerLayoutConstraint()->constant(), 27);
  auto model = voiceModelOf(QStringLiteral("s3"), 30);
  // The helper makes a fan's post, so both the type and the author's id are changed before the
  // cell reads the model.
  model->posts()->setPostsType(PostsTypeEnumStar);
  model->posts()->publisher()->setUserId(AppLayerConstant::STAR_ID_OF_MXY());
  cell->setViewModel(model);
  EXPECT_EQ(cell->headerView()->honoraryTitleImageName(), QStringLiteral("honorary_icon_of_star.png"));
  EXPECT_EQ(cell->headerView()->nicknameLabel()->textColor(), QColor(0x44, 0xB8, 0xFF));
  EXPECT_EQ(cell->headerView()->souceLabel()->text(), QStringLiteral("粉丝团"));
  EXPECT_EQ(cell->topicButton()->title(ControlStateNormal), QStringLiteral("#演唱会#"));
  cell->setShowTopic(true);
  EXPECT_TRUE(cell->topicButton()->isVisibleTo(cell));
  EXPECT_EQ(cell->toBottomOfPlayerProgressPointerLayoutConstraint()->constant(), 0);
  cell->setShowTopic(false);
  EXPECT_FALSE(cell->topicButton()->isVisibleTo(cell));

  cell->setShowTopic(true);
  QString topicID;
  std::shared_ptr<DetailViewModel> played;
  // Both blocks hold references to locals of this test, and the cell lives on until the fixture
  // goes, so taps belong inside this body.
  cell->setTapTopicActionBlock([&](const QString& id, const QString&) { topicID = id; });
  cell->setTapPlayActionBlock([&](const std::shared_ptr<DetailViewModel>& m) { played = m; });
  host.screen.tap(cell->topicButton(), QPoint(5, 5));
  host.screen.tap(cell->playerButton(), QPoint(30, 30));
  EXPECT_EQ(topicID, QStringLiteral("t1"));
  // Shared pointers compare by address: the block must receive the very model that was set, not an
  // equal one.
  EXPECT_EQ(played, model);
}

// The pointer never crosses the time text under the strip, wherever it stands and with or without
// the topic button.
TEST_F(VoiceDetailCell, ThePointerStaysClearOfTheTimeText) {
  cell->setViewModel(voiceModelOf(QStringLiteral("f3"), 3));
  play(QStringLiteral("f3"), 0);
  for (const bool topic : {false, true}) {
    cell->setShowTopic(topic);
    // These stand for the start, two places where the pointer walks (25 and 63), and the end of
    // the 3 s clip, where it is held at 110.5 and the strip has scrolled.
    for (const qint64 px : {0, 24, 100, 300}) {
      SCOPED_TRACE(QStringLiteral("topic %1, px %2").arg(topic).arg(px).toStdString());
      streams.latest()->setCurrentTime(px * 10, 1000);
      streams.latest()->fireTimeObserver();
      EXPECT_FALSE(cell->progressPointer()->geometry().intersects(cell->timeLabel()->geometry()));
      EXPECT_GE(cell->progressPointer()->geometry().bottom(), cell->scrollView()->geometry().bottom())
          << "it still reaches the strip's foot";
    }
  }
  // The loop ends with the topic button shown and the clip at its end, so both are put back for
  // the picture: 240 / 1000 is px 24, with the pointer at 25.
  cell->setShowTopic(false);
  streams.latest()->setCurrentTime(240, 1000);
  streams.latest()->fireTimeObserver();
  host.screen.advance(50);
  host.screen.saveScreenshot("DetailCell_VoicePlaying");
}

}  // namespace
