/*
 * Drives the voice recording screen through PublishVoiceFixture, which presses, drags, taps and
 * moves time forward, and checks what the screen shows and what is left on disk. A press starts
 * the recorder and a level tick every 0.1 s; a release, a drag off, a lost touch or the 60 s limit
 * then decides whether the clip is accepted. An accepted clip together with a topic name enables
 * publishing, and the same state decides whether closing asks first. Tables of cases cover the
 * hold, the publish rule and the close button, while single tests cover the rest. The screenshot
 * tests read pixels at twice the widget coordinates, since the image is 750 by 1334.
 */
#include "MissingAudioInput.h"
#include "PublishVoiceFixture.h"

#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Media/SpectrogramBarsView.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"
#include "support/PixelColours/ColourNear.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>

#include <functional>

namespace {

QColor hex(const char* text) { return HexConvert::colorFromHexString(QString::fromLatin1(text)); }

// Compares pixels, not pixmap identity. The null check keeps two images that both failed to load
// from counting as equal.
bool samePicture(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }

// ---- holding the record button

enum class Ending { Release, DragOff, LostGrab, StillHeld, DragOffAndBackThenRelease };

// One way of holding the button and the state expected after it, read once a further minute has
// passed.
struct HoldCase {
  const char* name;
  qint64 holdMs;
  Ending ending;
  bool accepted;  // the button shows the finished mark and is disabled
  bool fileKept;
  int barsShown;  // bars on the live display after the ending
  // Whole seconds, rounded down. It stays set even when the clip is thrown away: a drag off after
  // 10 s still leaves 10.
  qint64 audioLength;
  const char* time;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldToRecord : public ::testing::TestWithParam<HoldCase> {};

// Presses, holds for holdMs, ends the hold as the case says, then lets another minute pass before
// checking. The extra minute makes a timer that was left running show up as additional levels.
TEST_P(HoldToRecord, EndsTheClipAsTheFingerDoes) {
  const HoldCase& c = GetParam();
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumFixed, "2", QStringLiteral("星遥的声音"));
  ASSERT_NE(voice, nullptr);
  RecordingSoundSpectrogramViewController* display = voice->recordingSoundSpectrogramViewController();
  // Taken before the press, because the button must return to this picture whenever the clip is
  // not accepted.
  const QPixmap idle = voice->recoadButton()->currentImage();

  f.pressRecord();
  ASSERT_NE(voice->recordering(), nullptr);
  EXPECT_TRUE(voice->recordering()->isRecording());
  EXPECT_TRUE(f.toasts().isEmpty()) << "a working microphone needs no word";
  EXPECT_TRUE(QFile::exists(recording()));
  // Handled apart because it needs three gestures. The drag off already ends the recording, so
  // coming back and releasing must not revive or accept it.
  if (c.ending == Ending::DragOffAndBackThenRelease) {
    f.advance(c.holdMs);
    f.dragOffRecord();
    f.dragBackOnRecord();
    f.releaseRecord();
  } else {
    f.advance(c.holdMs);
    switch (c.ending) {
      case Ending::Release:
        f.releaseRecord();
        break;
      case Ending::DragOff:
        f.dragOffRecord();
        break;
      case Ending::LostGrab: {
        // The desktop's lost touch: the window stops being the active one while the button is held.
        QEvent deactivate(QEvent::WindowDeactivate);
        // sendEvent delivers at once, so the event may live on the stack and its effect is
        // complete before the switch ends.
        QCoreApplication::sendEvent(&f.screen().window(), &deactivate);
        break;
      }
      // Only StillHeld gets here. The button is not released at all, so the limit reached during
      // the hold above must have ended the clip.
      default:
        break;
    }
  }
  // Nothing keeps running after the ending: a further minute changes nothing.
  const int levelsAtEnd = display->countOfHistograms();
  f.advance(61000);

  EXPECT_FALSE(voice->isRecordingTimersRunning());
  EXPECT_FALSE(voice->recordering()->isRecording());
  EXPECT_EQ(display->countOfHistograms(), levelsAtEnd);
  // Integer division drops the unfinished tick: 7990 / 100 gives 79, and 60500 is first capped to
  // 60000, giving 600.
  EXPECT_EQ(display->countOfHistograms(), std::min<qint64>(c.holdMs, 60000) / 100) << "one level per 0.1 s";
  // The bars and the list of levels are separate: a release at 1 s clears the bars to 0 while its
  // 10 levels stay in the list.
  EXPECT_EQ(display->scrollContentView()->barCount(), c.barsShown);
  EXPECT_EQ(!voice->recoadButton()->isEnabled(), c.accepted);
  EXPECT_EQ(samePicture(voice->recoadButton()->currentImage(), Image::imageNamed("recording_end.png")), c.accepted);
  // A clip that is not accepted must also bring back the idle picture, not merely avoid the
  // finished mark.
  if (!c.accepted) {
    EXPECT_TRUE(samePicture(voice->recoadButton()->currentImage(), idle));
  }
  EXPECT_EQ(voice->rightBarButton()->isEnabled(), c.accepted) << "the topic is fixed, so a clip is all it needs";
  EXPECT_EQ(QFile::exists(recording()), c.fileKept);
  EXPECT_EQ(voice->viewModel().audioLength(), c.audioLength);
  EXPECT_EQ(voice->timeLabel()->text(), QString::fromLatin1(c.time));
  for (double level : display->histograms()) EXPECT_NEAR(level, PublishVoiceFixture::kToneLevel, 1e-3);
}

// The first two rows both give a length of 1 and "00:01", yet only 1010 ms is kept, so acceptance
// rests on the recorder's exact time and not on the seconds shown. The last two rows expect the
// same result, which shows that lifting the finger after the limit changes nothing.
INSTANTIATE_TEST_SUITE_P(
    PublishVoice, HoldToRecord,
    ::testing::Values(
        // The clip must be longer than one second: exactly one is thrown away.
        HoldCase{"release at 1 s", 1000, Ending::Release, false, false, 0, 1, "00:01"},
        HoldCase{"release at 1.01 s", 1010, Ending::Release, true, true, 10, 1, "00:01"},
        HoldCase{"release at 7.99 s", 7990, Ending::Release, true, true, 79, 7, "00:07"},
        HoldCase{"release at 0.5 s", 500, Ending::Release, false, false, 0, 0, "00:00"},
        // Dragged off or lost: the file goes, the bars and the time stay until the next press.
        HoldCase{"drag off after 10 s", 10000, Ending::DragOff, false, false, 100, 10, "00:10"},
        HoldCase{"touch lost after 5 s", 5000, Ending::LostGrab, false, false, 50, 5, "00:05"},
        // The stopped recorder answers 0 s, so the release clears the display.
        HoldCase{"off, back on, release", 3000, Ending::DragOffAndBackThenRelease, false, false, 0, 3, "00:03"},
        // The limit accepts the clip while the finger is still down.
        HoldCase{"held past 60 s", 60500, Ending::StillHeld, true, true, 600, 60, "01:00"},
        HoldCase{"held past 60 s, then released", 60500, Ending::Release, true, true, 600, 60, "01:00"}));

TEST(PublishVoice, TheLimitStopsTheClipAtTheFirstLevelTickAtSixtySeconds) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumHidden, "2", QStringLiteral("星遥的声音"));
  f.pressRecord();
  // The last level tick so far was at 59900 ms, the 599th, so the clip is still running although
  // the limit is only 10 ms away.
  f.advance(59990);
  EXPECT_EQ(voice->timeLabel()->text(), "00:59");
  EXPECT_TRUE(voice->recoadButton()->isEnabled());
  EXPECT_FALSE(voice->recorderMaxEnd());
  // Reaches 60000 ms and with it the 600th tick, which ends the clip with the button still
  // pressed.
  f.advance(10);
  EXPECT_TRUE(voice->recorderMaxEnd());
  EXPECT_FALSE(voice->recoadButton()->isEnabled());
  EXPECT_EQ(voice->timeLabel()->text(), "01:00");
  EXPECT_EQ(voice->viewModel().audioLength(), 60);
  EXPECT_TRUE(voice->rightBarButton()->isEnabled());
}

TEST(PublishVoice, ANewPressClearsWhatADraggedOffClipLeft) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumFixed, "2", QStringLiteral("星遥的声音"));
  RecordingSoundSpectrogramViewController* display = voice->recordingSoundSpectrogramViewController();
  f.pressRecord();
  f.advance(4000);
  f.dragOffRecord();
  // Lifts the finger outside the button, which completes the gesture so that the next press is a
  // new one.
  f.releaseRecordOff();
  ASSERT_EQ(display->scrollContentView()->barCount(), 40);

  f.pressRecord();
  // Checked before time moves on, so the press itself must have emptied both the list and the
  // bars.
  EXPECT_EQ(display->countOfHistograms(), 0);
  EXPECT_EQ(display->scrollContentView()->barCount(), 0);
  f.advance(2000);
  f.releaseRecord();
  // 2000 ms give 20 levels; a list that had not been cleared would hold 60.
  EXPECT_EQ(display->countOfHistograms(), 20);
  EXPECT_EQ(voice->viewModel().audioLength(), 2);
  EXPECT_FALSE(voice->recoadButton()->isEnabled());
}

// Without a usable microphone nothing is heard: the press says so, the ticks still run with the
// levels at the floor and the time at zero, and the release throws the clip away as too short. The
// topic, the publish button and the screen stay as they were.
TEST(PublishVoice, WithoutAUsableMicrophoneThePressSaysSoAndTheClipIsTooShort) {
  // Both kinds of missing input, no recorder at all and an input that does not start, must look
  // the same to the user.
  for (MissingAudioInput missing : {MissingAudioInput::NoRecorder, MissingAudioInput::InputDoesNotStart}) {
    SCOPED_TRACE(nameOf(missing));
    PublishVoiceFixture f;
    PublishVoiceViewController* voice = f.present(TopicTitleEnumSelectable, "6", QStringLiteral("唱给星遥听"));
    // In place before the press and gone at the end of the turn; being declared after the fixture,
    // it is destroyed before it.
    ScopedAudioRecorderFactory noMicrophone(recordersWithout(missing));
    RecordingSoundSpectrogramViewController* display = voice->recordingSoundSpectrogramViewController();
    f.pressRecord();
    f.advance(500);
    EXPECT_EQ(f.toasts(), QStringList{PublishVoiceViewController::kMicrophoneUnusableText});
    f.advance(2500);
    EXPECT_TRUE(voice->isRecordingTimersRunning());
    // 500 and 2500 ms make 30 ticks: the level timer runs even though there is no sound to
    // measure.
    EXPECT_EQ(display->countOfHistograms(), 30);
    for (double level : display->histograms()) EXPECT_DOUBLE_EQ(level, 1e-8);
    // The time comes from the recorder and not from the ticks, so it stays at zero after 3 s of
    // holding.
    EXPECT_EQ(voice->timeLabel()->text(), "00:00");
    f.releaseRecord();
    EXPECT_FALSE(voice->isRecordingTimersRunning());
    EXPECT_TRUE(voice->recoadButton()->isEnabled());
    EXPECT_EQ(voice->viewModel().audioLength(), 0);
    EXPECT_EQ(display->scrollContentView()->barCount(), 0);
    EXPECT_FALSE(QFile::exists(recording()));
    EXPECT_FALSE(voice->rightBarButton()->isEnabled());
    EXPECT_TRUE(f.isPresented());
    EXPECT_EQ(voice->topicButton()->currentTitle(), "#唱给星遥听#");
    EXPECT_EQ(voice->viewModel().topicName(), "唱给星遥听");
    // The toast has already been up for a while, so waiting its full display time again is enough
    // for it to be gone.
    f.advance(qint64(PublishVoiceViewController::kMicrophoneUnusableToastSeconds * 1000));
    EXPECT_TRUE(f.toasts().isEmpty()) << "the toast goes by itself";
  }
}

// Fractions are cut, not rounded: 7.99 gives "00:07" and 59.99 stays at "00:59", while exactly 60
// moves on to "01:00".
TEST(PublishVoice, TimeTextCountsWholeSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"},    {7.99, "00:07"},  {9, "00:09"}, {10, "00:10"},
               {42.5, "00:42"}, {59.99, "00:59"}, {60, "01:00"}};
  for (const auto& c : cases) EXPECT_EQ(PublishVoiceViewController::timeText(c.seconds), c.text) << c.seconds;
}

// ---- the topic row and the publish button

TEST(PublishVoice, TheTopicRowFollowsTheOpenersEnum) {
  // The hidden row has no colours to expect; its invalid QColor values are not compared, because
  // the loop below checks colours only for rows that are shown.
  const struct {
    quint64 topicTitleEnum;
    bool shown;
    bool enabled;
    QColor background;
    QColor title;
  } cases[] = {
      {TopicTitleEnumSelectable, true, true, Qt::white, hex("#44B8FF")},
      {TopicTitleEnumFixed, true, false, hex("#44B8FF"), Qt::white},
      {TopicTitleEnumHidden, false, true, QColor(), QColor()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topicTitleEnum);
    PublishVoiceFixture f;
    PublishVoiceViewController* voice = f.present(c.topicTitleEnum, "6", QStringLiteral("唱给星遥听"));
    // The button and its two edge views must agree in visibility and background, since together
    // they form one rounded shape.
    QWidget* row[] = {voice->topicButton(), voice->topicLeftEdgeView(), voice->topicRightEdgeView()};
    for (QWidget* part : row) {
      EXPECT_EQ(part->isVisible(), c.shown);
      if (c.shown) {
        EXPECT_EQ(View::backgroundColor(part), c.background);
      }
    }
    if (!c.shown) continue;
    EXPECT_EQ(voice->topicButton()->isEnabled(), c.enabled);
    EXPECT_EQ(voice->topicButton()->currentTitle(), "#唱给星遥听#");
    EXPECT_EQ(voice->topicButton()->currentTitleColor(), c.title);
    // The edge views round only their outer corners.
    const QRectF left = voice->topicLeftEdgeView()->rect();
    // The probe points lie 0.3 points inside a corner: a rounded corner leaves such a point
    // outside the mask, a square one keeps it inside. For the left view the top left must be cut
    // and the top right kept; the right view is probed at its bottom corners, the other way round.
    const QPainterPath leftMask = View::layer(voice->topicLeftEdgeView())->mask();
    EXPECT_FALSE(leftMask.contains(left.topLeft() + QPointF(0.3, 0.3)));
    EXPECT_TRUE(leftMask.contains(left.topRight() + QPointF(-0.3, 0.3)));
    const QRectF right = voice->topicRightEdgeView()->rect();
    const QPainterPath rightMask = View::layer(voice->topicRightEdgeView())->mask();
    EXPECT_FALSE(rightMask.contains(right.bottomRight() + QPointF(-0.3, -0.3)));
    EXPECT_TRUE(rightMask.contains(right.bottomLeft() + QPointF(0.3, -0.3)));
  }
}

TEST(PublishVoice, ABarOfItsOwnWithTitleCloseAndPublish) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumSelectable, "", "");
  EXPECT_EQ(voice->navigationBar()->displayedTitle(), "录制语音");
  EXPECT_EQ(voice->navigationBar()->titleColor(), QColor(Qt::white));
  EXPECT_EQ(voice->rightBarButton()->currentTitle(), "发布");
  EXPECT_EQ(voice->rightBarButton()->size(), QSize(30, 15));
  EXPECT_EQ(voice->closeButton()->size(), QSize(18, 18));
  EXPECT_FALSE(voice->rightBarButton()->isEnabled());
  // The button is disabled because there is neither a clip nor a topic, so its title is expected
  // in white at half opacity.
  QColor dimmed(Qt::white);
  dimmed.setAlphaF(0.5);
  EXPECT_EQ(voice->rightBarButton()->currentTitleColor(), dimmed);
  EXPECT_TRUE(voice->rightBarButton()->isVisible());
  EXPECT_TRUE(voice->closeButton()->isVisible());
}

// What the user does on the screen before looking at the publish button.
enum Step { Accept, ShortClip, DragOff, PickTopic };

// The steps run in the order given and the publish button is looked at once, after the last. An
// empty openerName stands for a screen opened without a topic, which then gets an empty id too.
struct PublishRuleCase {
  const char* name;
  quint64 topicTitleEnum;
  const char* openerName;
  std::vector<Step> steps;
  bool publishEnabled;
};

void PrintTo(const PublishRuleCase& c, std::ostream* os) { *os << c.name; }

class PublishRule : public ::testing::TestWithParam<PublishRuleCase> {};

TEST_P(PublishRule, PublishingNeedsAnAcceptedClipAndATopicName) {
  const PublishRuleCase& c = GetParam();
  PublishVoiceFixture f;
  PublishVoiceViewController* voice =
      f.present(c.topicTitleEnum, c.openerName[0] ? "2" : "", QString::fromUtf8(c.openerName));
  for (Step step : c.steps) {
    switch (step) {
      case Accept:
        // 1500 ms is over the limit of one second, so this clip is accepted; the 800 ms below are
        // thrown away.
        f.recordFor(1500);
        break;
      case ShortClip:
        f.recordFor(800);
        break;
      case DragOff:
        f.pressRecord();
        // 3 s would be long enough to be accepted, so it is the drag off and not the length that
        // rejects this clip.
        f.advance(3000);
        f.dragOffRecord();
        f.releaseRecordOff();
        break;
      case PickTopic: {
        f.tapCentre(voice->topicButton());
        // Lets the presentation finish before the picker is looked up.
        f.advance(400);
        // The cast gives null both when nothing is presented and when it is some other screen; the
        // assertion covers the two together.
        auto* picker = dynamic_cast<TopicTitleListViewController*>(voice->presentedViewController());
        ASSERT_NE(picker, nullptr) << "the topic picker is presented";
        EXPECT_EQ(picker->topicTypeEnum(), TopicTypeEnumVoice);
        // The topic is handed straight to the picker's selection method, so the test needs no
        // loaded list of topics to tap on.
        auto topic = std::make_shared<Topic>();
        topic->setTopicId("11");
        topic->setName(QStringLiteral("新歌翻唱"));
        picker->selectTopic(topic);
        f.advance(400);
        EXPECT_EQ(voice->presentedViewController(), nullptr) << "the picker closes itself";
        EXPECT_EQ(voice->topicId(), "11");
        EXPECT_EQ(voice->topicButton()->currentTitle(), "#新歌翻唱#");
        // Not the colour the row opens with: a picked topic is #42B8FF, while the selectable row
        // starts as #44B8FF. The two values must stay apart here.
        EXPECT_EQ(voice->topicButton()->currentTitleColor(), hex("#42B8FF"));
        break;
      }
    }
  }
  EXPECT_EQ(voice->rightBarButton()->isEnabled(), c.publishEnabled);
}

// Clip then topic and topic then clip both enable publishing, so the order does not matter. A
// dragged off clip does not block a later good one, and a hidden topic row does not lift the need
// for a name.
INSTANTIATE_TEST_SUITE_P(
    PublishVoice, PublishRule,
    ::testing::Values(
        PublishRuleCase{"selectable, nothing done", TopicTitleEnumSelectable, "", {}, false},
        PublishRuleCase{"selectable, clip only", TopicTitleEnumSelectable, "", {Accept}, false},
        PublishRuleCase{"selectable, topic only", TopicTitleEnumSelectable, "", {PickTopic}, false},
        PublishRuleCase{"selectable, clip then topic", TopicTitleEnumSelectable, "", {Accept, PickTopic}, true},
        PublishRuleCase{"selectable, topic then clip", TopicTitleEnumSelectable, "", {PickTopic, Accept}, true},
        PublishRuleCase{
            "selectable, topic and a short clip", TopicTitleEnumSelectable, "", {PickTopic, ShortClip}, false},
        PublishRuleCase{"fixed, nothing recorded", TopicTitleEnumFixed, "舞台瞬间", {}, false},
        PublishRuleCase{"fixed, clip", TopicTitleEnumFixed, "舞台瞬间", {Accept}, true},
        PublishRuleCase{"fixed, dragged off", TopicTitleEnumFixed, "舞台瞬间", {DragOff}, false},
        PublishRuleCase{"fixed, dragged off, then a clip", TopicTitleEnumFixed, "舞台瞬间", {DragOff, Accept}, true},
        PublishRuleCase{"hidden, clip", TopicTitleEnumHidden, "星遥的声音", {Accept}, true},
        PublishRuleCase{"hidden without a name, clip", TopicTitleEnumHidden, "", {Accept}, false}));

TEST(PublishVoice, AnEmptyTopicNameDoesNotClearTheShownOne) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumFixed, "3", QStringLiteral("舞台瞬间"));
  // Both the empty and the null string are tried, as QString tells them apart; neither may replace
  // the name.
  voice->setTopicName("");
  voice->setTopicName(QString());
  EXPECT_EQ(voice->topicButton()->currentTitle(), "#舞台瞬间#");
  EXPECT_EQ(voice->viewModel().topicName(), "舞台瞬间");
  f.recordFor(2000);
  // Shows that the kept name still counts for the publish rule and is not merely left on the
  // button.
  EXPECT_TRUE(voice->rightBarButton()->isEnabled());
}

// ---- closing

enum Recorded { Nothing, AcceptedClip, ShortOnly };

// The state of the screen when the close button is tapped, and whether a confirmation sheet is
// expected.
struct CloseCase {
  const char* name;
  quint64 topicTitleEnum;
  const char* topicName;
  Recorded recorded;
  bool asks;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseButton : public ::testing::TestWithParam<CloseCase> {};

// When no question is expected the screen must be gone at once. Otherwise the test first cancels,
// which must leave everything open, and then closes again and confirms.
TEST_P(CloseButton, AsksOnlyWhenThePostHasStarted) {
  const CloseCase& c = GetParam();
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(c.topicTitleEnum, "1", QString::fromUtf8(c.topicName));
  if (c.recorded == AcceptedClip) f.recordFor(2500);
  // 600 ms is thrown away as too short, so as far as closing goes it must count as nothing
  // recorded.
  if (c.recorded == ShortOnly) f.recordFor(600);
  f.tapCentre(voice->closeButton());
  f.advance(400);
  ActionSheet* sheet = f.sheet();
  // An assertion rather than an expectation, because the lines below use the sheet's pointer.
  ASSERT_EQ(sheet != nullptr, c.asks);
  if (!c.asks) {
    EXPECT_FALSE(f.isPresented()) << "closed at once";
    return;
  }
  EXPECT_EQ(sheet->title(), "帖子尚未发布,确定要放弃吗?");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "退出");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");
  // Looked up through the sheet's own indexes, so the test does not depend on the order in which
  // the buttons are laid out.
  f.tapCentre(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
  f.advance(400);
  EXPECT_TRUE(f.isPresented()) << "取消 keeps the screen";
  EXPECT_EQ(f.sheet(), nullptr);

  f.tapCentre(voice->closeButton());
  f.advance(400);
  // The sheet is fetched anew, since the pointer from before belongs to the one that was
  // cancelled.
  ASSERT_NE(f.sheet(), nullptr);
  f.tapCentre(f.sheet()->buttonAtIndex(f.sheet()->destructiveButtonIndex()));
  // Long enough for the sheet and then the screen itself to go.
  f.advance(600);
  EXPECT_FALSE(f.isPresented()) << "退出 closes it";
}

// A name brought along by a fixed or hidden topic is not the user's work, so closing does not ask;
// in a selectable row the same kind of name does make it ask. An accepted clip asks with or
// without a topic.
INSTANTIATE_TEST_SUITE_P(
    PublishVoice, CloseButton,
    ::testing::Values(CloseCase{"fixed, nothing recorded", TopicTitleEnumFixed, "舞台瞬间", Nothing, false},
                      CloseCase{"hidden, nothing recorded", TopicTitleEnumHidden, "星遥的声音", Nothing, false},
                      CloseCase{"fixed, a clip", TopicTitleEnumFixed, "舞台瞬间", AcceptedClip, true},
                      CloseCase{"selectable, a topic", TopicTitleEnumSelectable, "新歌翻唱", Nothing, true},
                      CloseCase{"selectable, short clip, no topic", TopicTitleEnumSelectable, "", ShortOnly, false},
                      CloseCase{"selectable, a clip, no topic", TopicTitleEnumSelectable, "", AcceptedClip, true}));

TEST(PublishVoice, TheRecordingGoesWithTheScreen) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumFixed, "3", QStringLiteral("舞台瞬间"));
  // Turns null when the controller is destroyed, so it tells a released screen from one that is
  // only off the window; the plain pointer cannot.
  QPointer<PublishVoiceViewController> alive(voice);
  f.recordFor(3000);
  ASSERT_TRUE(QFile::exists(recording()));
  voice->dismissViewControllerAnimated(false);
  // The deletion need not happen inside the dismiss call, so the test lets some time pass before
  // it checks.
  f.advance(100);
  ASSERT_TRUE(alive.isNull()) << "the dismissed screen is released";
  EXPECT_FALSE(QFile::exists(recording()));
}

TEST(PublishVoice, ScreenshotWhileRecording) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumSelectable, "", QStringLiteral("唱给星遥听"));
  f.pressRecord();
  // 4300 ms give 43 bars, so the newest one, read below, has index 42, and the label shows 4 whole
  // seconds.
  f.advance(4300);
  // Taken before the release, so the picture shows a running recording; the widgets read
  // afterwards still stand where they were, because the clip is accepted and its bars stay.
  const QImage shot(f.screen().saveScreenshot(QStringLiteral("publish-voice-recording")));
  f.releaseRecord();
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  EXPECT_EQ(voice->timeLabel()->text(), "00:04");
  // Maps a point of a widget to the window and doubles it, as the screenshot has two pixels for
  // each point.
  const auto at = [&](QWidget* widget, QPoint point) {
    return shot.pixelColor(widget->mapTo(&f.screen().window(), point) * 2);
  };
  SpectrogramBarsView* bars = voice->recordingSoundSpectrogramViewController()->scrollContentView();
  ASSERT_EQ(bars->barCount(), 43);
  EXPECT_EQ(at(bars, bars->upperBarRect(42).center().toPoint()), QColor(Qt::white));
  // The reflection's colour is an even mix of white and the screen's #44B8FF: for red, (68 + 255)
  // / 2 is 161.5, which rounds to 0xA2.
  EXPECT_EQ(at(bars, bars->reflectionBarRect(42).center().toPoint()), hex("#A2DCFF"));
  EXPECT_EQ(at(voice->topicLeftEdgeView(), voice->topicLeftEdgeView()->rect().center()), QColor(Qt::white));
  EXPECT_EQ(at(voice->view(), QPoint(4, 300)), hex("#44B8FF")) << "the screen's own blue";
}

// Opened from the fans' feed nothing is picked yet: the row says what a tap on it does, in the
// selectable blue on white, and is no topic name of its own.
TEST(PublishVoice, ScreenshotOfTheSelectableRowBeforeATopicIsPicked) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumSelectable, "", "");
  const QImage shot(f.screen().saveScreenshot(QStringLiteral("publish-voice-no-topic")));
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  Button* topic = voice->topicButton();
  EXPECT_EQ(topic->currentTitle(), PostComposerViewController::kNoTopicTitle);
  EXPECT_EQ(topic->currentTitleColor(), hex("#44B8FF"));
  EXPECT_TRUE(topic->isEnabled());
  // The prompt is only a title on the button. Were it stored as the topic name, an accepted clip
  // alone would enable publishing.
  EXPECT_TRUE(voice->viewModel().topicName().isEmpty());
  EXPECT_GE(topic->width(), QFontMetrics(Font::system(15)).horizontalAdvance(PostComposerViewController::kNoTopicTitle))
      << "the button is as wide as its title";

  // The title is drawn: blue strokes on the button's white.
  const QRect drawn(topic->mapTo(&f.screen().window(), QPoint(0, 0)) * 2, topic->size() * 2);
  int blue = 0;
  int white = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
  // both loops.
  for (int y = drawn.top(); y <= drawn.bottom(); ++y)
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      // The tolerance takes in stroke pixels slightly blended with the white by antialiasing; the
      // background itself is compared exactly.
      if (colourNear(pixel, hex("#44B8FF"), 8)) ++blue;
      if (pixel == QColor(Qt::white)) ++white;
    }
  EXPECT_GT(blue, 100) << "the title's strokes";
  EXPECT_GT(white, blue) << "on white";
}

TEST(PublishVoice, ScreenshotOfAnAcceptedClipOnAFixedTopic) {
  PublishVoiceFixture f;
  PublishVoiceViewController* voice = f.present(TopicTitleEnumFixed, "13", QStringLiteral("晚安星遥"));
  f.recordFor(12400);
  const QImage shot(f.screen().saveScreenshot(QStringLiteral("publish-voice-accepted")));
  EXPECT_TRUE(voice->rightBarButton()->isEnabled());
  // The centre of the button in window points, doubled below to find its pixel in the screenshot.
  const QPoint tick = voice->recoadButton()->mapTo(&f.screen().window(), voice->recoadButton()->rect().center());
  EXPECT_EQ(shot.pixelColor(tick * 2), QColor(Qt::white)) << "the middle of the finished mark's disc";
}

// The toast of a press without a microphone lies over the recorder: its text drawn whole inside
// the dark box, clear of the box's edges.
TEST(PublishVoice, ScreenshotOfTheToastOfAPressWithoutAMicrophone) {
  PublishVoiceFixture f;
  f.present(TopicTitleEnumSelectable, "6", QStringLiteral("唱给星遥听"));
  ScopedAudioRecorderFactory noMicrophone(recordersWithout(MissingAudioInput::InputDoesNotStart));
  f.pressRecord();
  // Waits out the fade and 100 ms more, so the box is measured at its full darkness and the text
  // at its full brightness.
  f.advance(qint64(ProgressHUD::kFadeDuration * 1000) + 100);
  const QImage shot(f.screen().saveScreenshot(QStringLiteral("publish-voice-no-microphone")));
  f.releaseRecord();
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  ProgressHUD* toast = nullptr;
  // The window may hold more than one HUD, so the toast is told apart by being shown and by its
  // text.
  for (ProgressHUD* hud : f.screen().window().findChildren<ProgressHUD*>())
    if (hud->isShowing() && hud->detailsLabelText() == PublishVoiceViewController::kMicrophoneUnusableText) toast = hud;
  ASSERT_NE(toast, nullptr);
  // The box in screenshot pixels: both its corner and its size are doubled.
  const QRect box(toast->mapTo(&f.screen().window(), toast->bezelRect().topLeft()) * 2, toast->bezelRect().size() * 2);
  ASSERT_TRUE(shot.rect().contains(box));
  // Twelve pixels in from the left is inside the box but still in the margin that must be free of
  // text, so the sample shows the box's own colour.
  EXPECT_LT(qGray(shot.pixel(box.left() + 12, box.center().y())), 60) << "the dark box over the screen's blue";

  // Starts empty and grows by each pixel brighter than 200, ending as the smallest rectangle
  // around all the bright text.
  QRect ink;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (qGray(shot.pixel(x, y)) > 200) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty()) << "the text is drawn";
  // A margin of 20 pixels, 10 points, on each side. Text running up to the edge or cut off there
  // would leave ink outside the reduced box.
  EXPECT_TRUE(box.adjusted(20, 20, -20, -20).contains(ink)) << "and kept clear of the box's edges";
  EXPECT_GT(ink.width(), box.width() / 2) << "the whole line, not a piece of it";
}

}  // namespace
