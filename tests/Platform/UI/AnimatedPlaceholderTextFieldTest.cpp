/*
 * Drives the animated placeholder text fields, and the halo that one of them pulses, on a virtual
 * clock and compares what is drawn at chosen moments. A test places a field in the fixture's
 * window, begins and ends editing, advances the clock and takes a LookPrint, which covers the
 * label and the layers as presented at that instant. Tests that hold for the whole family loop
 * over allMembers(); the rest pin one member's geometry, colours or timing. Focus works only
 * because the fixture makes its window active before a field is placed.
 */
#include "Platform/UI/BetaNaoTextField.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/IchiroTextField.h"
#include "Platform/UI/JuroTextField.h"
#include "Platform/UI/KuroTextField.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/MinoruTextField.h"
#include "Platform/UI/NarikoTextField.h"
#include "Platform/UI/PulsingHaloLayer.h"
#include "Platform/UI/YoshikoTextField.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

using MakeField = std::function<AnimatedPlaceholderTextField*(QWidget* parent)>;

// Pairs a printable name with a function that makes the field, so that a loop can create a fresh
// one for each pass and name it in a failure.
struct Member {
  const char* name;
  MakeField make;
};

// The lambda returns the new T as its base class, which lets fields of different types share one
// table. The parent given to it owns the field.
template <typename T>
Member member(const char* name) {
  return {name, [](QWidget* parent) { return new T(parent); }};
}

std::vector<Member> allMembers() {
  return {member<NarikoTextField>("Nariko"),   member<JuroTextField>("Juro"),   member<YoshikoTextField>("Yoshiko"),
          member<MinoruTextField>("Minoru"),   member<BetaNaoTextField>("BetaNao"), member<KuroTextField>("Kuro"),
          member<IchiroTextField>("Ichiro")};
}

// Everything a look sets, to compare looks; the label's text is left out (Yoshiko changes it for
// good on its first edit).
struct LookPrint {
  // Position and size of the label as the widget has them now; a transform on the label is not
  // included here, which is why it is compared separately.
  QRect labelFrame;
  int labelFontSize;
  QColor labelColor;
  QTransform labelTransform;
  std::vector<FieldLayerState> layers;
  // The compiler derives != from this as well, which EXPECT_NE relies on.
  bool operator==(const LookPrint&) const = default;
};

// Declared early because idleAfterOneEdit() calls it ahead of its definition.
LookPrint lookOf(const AnimatedPlaceholderTextField* field);

// GoogleTest finds this by its name and argument type and uses it in failure messages, so it has
// to stay in the namespace of LookPrint. A transform is only flagged, so two looks with different
// transforms can print alike and still compare unequal.
void PrintTo(const LookPrint& look, std::ostream* os) {
  *os << "label (" << look.labelFrame.x() << ", " << look.labelFrame.y() << ", " << look.labelFrame.width() << ", "
      << look.labelFrame.height() << ") " << look.labelFontSize << " px " << look.labelColor.name(QColor::HexArgb).toStdString()
      << (look.labelTransform.isIdentity() ? "" : " transformed");
  for (const FieldLayerState& layer : look.layers) {
    *os << "; layer (" << layer.frame.x() << ", " << layer.frame.y() << ", " << layer.frame.width() << ", "
        << layer.frame.height() << ") fill " << layer.backgroundColor.name(QColor::HexArgb).toStdString() << " border "
        << layer.borderColor.name(QColor::HexArgb).toStdString();
  }
}

// The idle look a field returns to: the look after one edit that ended empty (a Minoru's white
// outline, drawn at first, does not come back).
LookPrint idleAfterOneEdit(AnimatedPlaceholderTextField* field, ScreenFixture& screen) {
  // Calls the editing callbacks directly instead of going through focus. The two seconds after
  // each let every stage of the animation finish before the look is taken.
  field->textFieldDidBeginEditing(field);
  screen.advance(2000);
  field->textFieldDidEndEditing(field);
  screen.advance(2000);
  return lookOf(field);
}

LookPrint lookOf(const AnimatedPlaceholderTextField* field) {
  LookPrint print{field->placeHolderLabel()->geometry(), field->placeHolderLabel()->font().pixelSize(),
                  field->placeHolderLabel()->textColor(), View::transform(field->placeHolderLabel()), {}};
  for (FieldLayerRole role : {FieldLayerRoleContent, FieldLayerRoleBorder, FieldLayerRoleLeft, FieldLayerRoleRight}) {
    // Takes the presented state, which lies between two looks during an animation, rather than the
    // model. Roles a field has no layer for are skipped; the fixed order of roles keeps the lists
    // comparable.
    if (const FieldLayer* layer = field->fieldLayer(role)) print.layers.push_back(layer->presentedState());
  }
  return print;
}

class AnimatedPlaceholderTextFieldTest : public ::testing::Test {
 protected:
  AnimatedPlaceholderTextFieldTest() {
    // Focus goes to widgets of the active window only; made active while it holds nothing to focus.
    QApplication::setActiveWindow(&screen.window());
    host = screen.window().contentHost();
  }

  // Returns the field with its own type, so callers can go on to use members of that class. Work
  // queued while the field was made and shown runs before it is handed back, which means the first
  // look is already in place.
  template <typename Field>
  Field* place(Field* field) {
    field->setGeometry(16, 100, 300, 70);
    field->show();
    screen.clock().runPending();
    return field;
  }

  ScreenFixture screen;
  QWidget* host = nullptr;
};

TEST_F(AnimatedPlaceholderTextFieldTest, EndingWithTextKeepsTheActiveLookAndEndingEmptyGoesBackToIdle) {
  for (const Member& m : allMembers()) {
    SCOPED_TRACE(m.name);
    AnimatedPlaceholderTextField* field = place(m.make(host));
    // Taken after a full edit and not straight after placing, because a Minoru's first outline
    // would never match the idle look it returns to.
    const LookPrint idle = idleAfterOneEdit(field, screen);

    ASSERT_TRUE(field->becomeFirstResponder());
    screen.advance(2000);
    const LookPrint active = lookOf(field);
    EXPECT_NE(active, idle) << "editing shows another look";
    EXPECT_TRUE(field->isActive());

    field->setText(QStringLiteral("kept"));
    field->resignFirstResponder();
    screen.advance(2000);
    EXPECT_EQ(lookOf(field), active) << "text keeps the active look";
    EXPECT_TRUE(field->isActive());

    ASSERT_TRUE(field->becomeFirstResponder());
    screen.advance(2000);
    // The text is cleared while the field is still being edited, so the field is empty at the
    // moment editing ends; that is what decides between the two looks.
    field->setText(QString());
    field->resignFirstResponder();
    screen.advance(2000);
    EXPECT_EQ(lookOf(field), idle) << "cleared and ended, the field is idle again";
    EXPECT_FALSE(field->isActive());
    // Fields are placed on the same spot of one host, so each is removed before the next is made.
    delete field;
  }
}

// Ending while a begin animation is still in its first stage lands on the idle look, later stages
// of the begin included.
TEST_F(AnimatedPlaceholderTextFieldTest, EndingMidwayThroughTheBeginAnimationStillEndsIdle) {
  // The moments cover more than one stage. A Kuro, for example, has its brackets apart by 500 ms
  // and its label down by 700 ms, so 550 and 650 end it while the label is on its way.
  for (qint64 endAfterMs : {0, 50, 300, 550, 650}) {
    for (const Member& m : allMembers()) {
      SCOPED_TRACE(std::string(m.name) + " ended after " + std::to_string(endAfterMs) + " ms");
      AnimatedPlaceholderTextField* field = place(m.make(host));
      const LookPrint idle = idleAfterOneEdit(field, screen);
      ASSERT_TRUE(field->becomeFirstResponder());
      screen.advance(endAfterMs);
      field->resignFirstResponder();
      screen.advance(2000);
      EXPECT_EQ(lookOf(field), idle);
      delete field;
    }
  }
}

TEST_F(AnimatedPlaceholderTextFieldTest, KuroThatBeginsEditingWithTextDoesNotAnimate) {
  auto* field = place(new KuroTextField(host));
  field->setText(QStringLiteral("already here"));
  const LookPrint idle = lookOf(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // One tick is enough to show an animation that has started; the longer wait below catches one
  // that starts late.
  screen.advance(16);
  EXPECT_EQ(lookOf(field), idle);
  screen.advance(2000);
  EXPECT_EQ(lookOf(field), idle);
  EXPECT_FALSE(field->isActive());

  // The same field, emptied, does animate: the brackets part and the label drops below them.
  field->resignFirstResponder();
  // Emptied before editing begins again, because the text present at the start decides whether a
  // Kuro animates.
  field->setText(QString());
  ASSERT_TRUE(field->becomeFirstResponder());
  screen.advance(500);
  EXPECT_EQ(field->fieldLayer(FieldLayerRoleLeft)->frame().x(), -12);
  EXPECT_EQ(field->fieldLayer(FieldLayerRoleRight)->frame().x(), 12);
  screen.advance(200);
  // The label is inset by 18 on both sides, 300 - 36 = 264 wide, and its top lies 18 above the
  // bottom edge of the 70 high field.
  EXPECT_EQ(field->placeHolderLabel()->geometry(), QRect(18, 70 - 18, 300 - 36, 24));
  EXPECT_TRUE(View::transform(field->placeHolderLabel()).isIdentity());
}

// The stages after a stopped one never play: a Kuro ended while its brackets part never drops its
// label below them.
TEST_F(AnimatedPlaceholderTextFieldTest, EndingDuringTheFirstStageSkipsTheBeginsLaterStages) {
  auto* field = place(new KuroTextField(host));
  const int restingY = field->placeHolderLabel()->y();
  ASSERT_TRUE(field->becomeFirstResponder());
  // Falls while the brackets are still parting, before the label's own stage.
  screen.advance(300);
  field->resignFirstResponder();
  // Looks at every tick up to 1100 ms after the start, well past the 700 ms at which the label
  // would be down. Checking only at the end would miss a label that dropped and came back.
  for (int step = 0; step < 50; ++step) {
    screen.advance(16);
    ASSERT_EQ(field->placeHolderLabel()->y(), restingY) << "after " << 300 + 16 * (step + 1) << " ms";
  }
}

TEST_F(AnimatedPlaceholderTextFieldTest, YoshikoShowsTheSampleTextUntilItsFirstEditThenCapitals) {
  auto* field = place(new YoshikoTextField(host));
  EXPECT_EQ(field->placeHolderLabel()->text(), QStringLiteral("Add comment here"));
  ASSERT_TRUE(field->becomeFirstResponder());
  screen.advance(600);
  EXPECT_EQ(field->placeHolderLabel()->text(), QStringLiteral("ADD COMMENT HERE"));
  EXPECT_EQ(field->placeHolderLabel()->textColor(), QColor::fromRgbF(1, 0.4f, 0, 1));
  field->resignFirstResponder();
  screen.advance(600);
  // Ending empty does not bring the sample text back: the words now start with capitals, while the
  // colour does return to white.
  EXPECT_EQ(field->placeHolderLabel()->text(), QStringLiteral("Add Comment Here"));
  EXPECT_EQ(field->placeHolderLabel()->textColor(), QColor(Qt::white));
}

TEST_F(AnimatedPlaceholderTextFieldTest, BetaNaoWavesForOneAndAHalfSecondsAndRaisesItsLabelAfterAFifth) {
  auto* field = place(new BetaNaoTextField(host));
  const QRect resting(0, 70 - 24, 300, 24);
  const QRect raised(0, 24, 300, 24);
  const FieldLayer* line = field->fieldLayer(FieldLayerRoleLeft);
  ASSERT_EQ(field->placeHolderLabel()->geometry(), resting);
  EXPECT_FALSE(line->presentedPath().has_value());

  ASSERT_TRUE(field->becomeFirstResponder());
  // Stops just short of the label's 0.2 s delay. The advances below add up from here: 190, 450,
  // 710, 1390 and 1500 ms.
  screen.advance(190);
  EXPECT_EQ(field->placeHolderLabel()->geometry(), resting) << "the label waits 0.2 s";
  ASSERT_TRUE(line->presentedPath().has_value()) << "the wave has started";
  screen.advance(260);  // 0.45 s: half way up
  const int y = field->placeHolderLabel()->y();
  // Only bounds are checked midway, somewhere between y 46 and y 24, so the test does not depend
  // on the easing curve.
  EXPECT_LT(y, resting.y());
  EXPECT_GT(y, raised.y());
  screen.advance(260);  // 0.71 s
  EXPECT_EQ(field->placeHolderLabel()->geometry(), raised);

  screen.advance(680);  // 1.39 s: the curve reaches up towards the height 50
  ASSERT_TRUE(line->presentedPath().has_value());
  EXPECT_LT(line->presentedPath()->boundingRect().top(), 70 - 5);
  // By now the drawn path must nearly match the full wave. A path merely above the line would pass
  // the check before this one.
  EXPECT_NEAR(line->presentedPath()->boundingRect().top(), field->wavePath().boundingRect().top(), 1.0);
  screen.advance(110);  // 1.5 s
  EXPECT_FALSE(line->presentedPath().has_value()) << "the wave is removed and the line is straight";
  EXPECT_EQ(line->path(), field->linePath());
}

TEST_F(AnimatedPlaceholderTextFieldTest, TheTextSitsInTheMembersTextRectangleIdleAndActive) {
  struct Case {
    Member member;
    // Rectangles are functions of the placeholder height because that is measured from a font and
    // can differ between systems.
    std::function<QRectF(qreal ph)> idle;
    std::function<QRectF(qreal ph)> active;
  };
  // Fields of 300 x 70; ph is the field's placeholder height.
  const std::vector<Case> cases = {
      {member<NarikoTextField>("Nariko"), [](qreal ph) { return QRectF(6, 12 + ph, 300, 0); },
       [](qreal ph) { return QRectF(6, 12 + ph, 300, 45); }},
      {member<JuroTextField>("Juro"), [](qreal ph) { return QRectF(12, 12 + ph, 300, 70); },
       [](qreal ph) { return QRectF(12, 12 + ph, 288, 58 - ph); }},
      {member<YoshikoTextField>("Yoshiko"), [](qreal) { return QRectF(12, 23, 300, 70); },
       [](qreal) { return QRectF(12, 23, 300, 70); }},
      {member<MinoruTextField>("Minoru"), [](qreal ph) { return QRectF(12, ph - 6, 300, 50); },
       [](qreal ph) { return QRectF(12, ph - 6, 300, 50); }},
      {member<BetaNaoTextField>("BetaNao"), [](qreal) { return QRectF(0, 29, 300, 70); },
       [](qreal) { return QRectF(0, 29, 300, 70); }},
      {member<KuroTextField>("Kuro"), [](qreal) { return QRectF(0, 0, 300, 70); },
       [](qreal) { return QRectF(0, 0, 300, 70); }},
      {member<IchiroTextField>("Ichiro"), [](qreal ph) { return QRectF(12, 12 + ph, 288, 0); },
       [](qreal ph) { return QRectF(12, 12 + ph, 288, 39); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.name);
    AnimatedPlaceholderTextField* field = place(c.member.make(host));
    const qreal ph = field->placeholderHeight();
    const QRectF bounds(0, 0, 300, 70);
    // In the idle look a Nariko or an Ichiro has a text rectangle of height 0; it opens to 45 or
    // 39 only in the active one.
    EXPECT_EQ(field->textRectForBounds(bounds), c.idle(ph));
    EXPECT_EQ(field->editingRectForBounds(bounds), c.idle(ph));
    ASSERT_TRUE(field->becomeFirstResponder());
    screen.advance(1000);
    EXPECT_EQ(field->textRectForBounds(bounds), c.active(ph));
    EXPECT_EQ(field->editingRectForBounds(bounds), c.active(ph));
    // The text rectangle may reach beyond the field, and the editor is cut to it. A Yoshiko's (12,
    // 23, 300, 70) leaves an editor of (12, 23, 288, 47).
    EXPECT_EQ(field->editor()->geometry(), c.active(ph).toRect() & field->rect())
        << "the editor sits on the text rectangle, within the field";
    field->resignFirstResponder();
    delete field;
  }
}

// A layer on the move is drawn between its looks while its model, which places the text, is
// already the new one.
TEST_F(AnimatedPlaceholderTextFieldTest, TheTextRectangleFollowsALayersNewFrameAtOnce) {
  auto* field = place(new NarikoTextField(host));
  const FieldLayer* content = field->fieldLayer(FieldLayerRoleContent);
  ASSERT_TRUE(field->becomeFirstResponder());
  // Three ticks into the move, early enough for the drawn frame to be still between y 70 and y 28.
  screen.advance(48);
  // frame() is the model and has its final value already; presentedState() below is what is drawn.
  EXPECT_EQ(content->frame(), QRectF(0, 28, 300, 45));
  const QRectF drawn = content->presentedState().frame;
  EXPECT_GT(drawn.y(), 28);
  EXPECT_LT(drawn.y(), 70);
  EXPECT_EQ(field->textRectForBounds(QRectF(0, 0, 300, 70)).height(), 45);
  // At 108 ms the drawn frame has caught up with the model.
  screen.advance(60);
  EXPECT_EQ(content->presentedState().frame, QRectF(0, 28, 300, 45));
}

TEST_F(AnimatedPlaceholderTextFieldTest, AResizedFieldRedrawsTheLookItIsIn) {
  auto* idle = place(new NarikoTextField(host));
  auto* active = place(new NarikoTextField(host));
  ASSERT_TRUE(active->becomeFirstResponder());
  screen.advance(500);
  // Both fields are resized with no edit in between and the clock is not advanced again, so the
  // new layout has to appear at once, without an animation.
  for (NarikoTextField* field : {idle, active}) field->resize(320, 90);
  EXPECT_EQ(idle->placeHolderLabel()->geometry(), QRect(6, 90 - 28, 320, 20));
  EXPECT_EQ(idle->fieldLayer(FieldLayerRoleBorder)->frame(), QRectF(0, 87, 320, 3));
  EXPECT_EQ(active->placeHolderLabel()->geometry(), QRect(6, 3, 320, 20));
  // The content height follows the field's: 90 - 25 = 65, as 70 - 25 = 45 at the usual size. The
  // top stays at 28.
  EXPECT_EQ(active->fieldLayer(FieldLayerRoleContent)->frame(), QRectF(0, 28, 320, 65));
  EXPECT_EQ(active->textRectForBounds(QRectF(0, 0, 320, 90)).size(), QSizeF(320, 65));
}

TEST_F(AnimatedPlaceholderTextFieldTest, AMissingFontIsMeasuredInTheFaceTheLabelFallsBackTo) {
  // The expectations hold only where the fonts are missing. GTEST_SKIP() returns from the test, so
  // nothing below runs on a system that has either of them.
  if (Font::hasFamily(QStringLiteral("HelveticaNeue")) || Font::hasFamily(QStringLiteral("AvenirNext-Medium")))
    GTEST_SKIP() << "the system has the fonts";
  auto* juro = place(new JuroTextField(host));
  juro->resize(320, 90);
  // The label falls back to the default face at its size.
  EXPECT_EQ(juro->placeHolderLabel()->font().pixelSize(), 18);
  EXPECT_EQ(juro->placeHolderLabel()->font().family(), Font::system(18).family());
  // Measured in that face, the placeholder height is a real line, so the risen label stays clear of the card.
  EXPECT_GT(juro->placeholderHeight(), juro->placeholderInset().y() + 5);
  ASSERT_TRUE(juro->becomeFirstResponder());
  screen.advance(2000);
  // QRect::bottom() is the last row inside the rectangle, top + height - 1, so adding 1 gives the
  // edge to compare with the card's top.
  EXPECT_LE(juro->placeHolderLabel()->geometry().bottom() + 1,
            juro->fieldLayer(FieldLayerRoleBorder)->frame().top());
}

TEST_F(AnimatedPlaceholderTextFieldTest, ReturnEndsEditing) {
  auto* field = place(new NarikoTextField(host));
  ASSERT_TRUE(field->becomeFirstResponder());
  // The key goes to the inner editor, which takes the typing, and the field has to notice it from
  // there.
  QTest::keyClick(field->editor(), Qt::Key_Return);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(field->isEditing());
}

TEST_F(AnimatedPlaceholderTextFieldTest, KuroWritesItsWidthLessFiftyWhenMade) {
  // Has to exist before the field, because the line is written while the field is being
  // constructed.
  LogCapture log;
  KuroTextField field(nullptr, QRect(0, 0, 320, 60));
  // 320 - 50 = 270, printed with six decimals. Comparing the whole list also rules out any further
  // line.
  EXPECT_EQ(log.lines, QStringList{QStringLiteral("270.000000")});
}

TEST_F(AnimatedPlaceholderTextFieldTest, MinoruLaysItsHaloBelowItselfAndPulsesItWhileEditing) {
  auto* field = place(new MinoruTextField(host));
  PulsingHaloLayer* halo = field->halo();
  ASSERT_NE(halo, nullptr);
  EXPECT_EQ(halo->parentWidget(), host);
  // The halo has the field's top and width but starts at x 0, not at the field's 16, and is 40
  // high instead of 70.
  EXPECT_EQ(halo->geometry(), QRect(0, 100, 300, 40));
  // Among sibling widgets Qt paints in the order of the children list, so the lower index lies
  // underneath.
  EXPECT_LT(host->children().indexOf(halo), host->children().indexOf(field)) << "drawn below the field";
  EXPECT_TRUE(halo->animationKey().isEmpty());
  const FieldLayer* card = field->fieldLayer(FieldLayerRoleBorder);
  EXPECT_EQ(card->state().borderColor, QColor(Qt::white)) << "a white outline until the first edit";

  ASSERT_TRUE(field->becomeFirstResponder());
  // No time has passed since editing began: the pulse starts with the edit, whereas the outline
  // colour below needs time to arrive.
  EXPECT_EQ(halo->animationKey(), QStringLiteral("pulse"));
  screen.advance(500);
  EXPECT_EQ(card->presentedState().borderColor, QColor::fromRgbF(0, 0.58f, 0.823f, 1));
  EXPECT_GT(halo->presentedOpacity(), 0.3) << "half way through a pulse";
  field->resignFirstResponder();
  EXPECT_TRUE(halo->animationKey().isEmpty());
  // Stopping hides the halo at once instead of letting the pulse run out; only the outline fades
  // on the clock.
  EXPECT_EQ(halo->presentedOpacity(), 0);
  screen.advance(500);
  EXPECT_EQ(card->presentedState().borderColor, QColor(Qt::transparent)) << "no outline after an empty end";

  // Ending with text leaves it pulsing.
  ASSERT_TRUE(field->becomeFirstResponder());
  field->setText(QStringLiteral("x"));
  field->resignFirstResponder();
  EXPECT_EQ(halo->animationKey(), QStringLiteral("pulse"));

  // The halo is a child of the host and not of the field, so the pointer stays valid after this.
  // The advance lets any work still queued run before the check.
  delete field;
  screen.advance(100);
  EXPECT_EQ(halo->parentWidget(), host) << "the superview keeps the halo";
}

TEST_F(AnimatedPlaceholderTextFieldTest, MinoruWithoutASuperviewStillStartsAndStopsItsUnseenHalo) {
  MinoruTextField field(nullptr, QRect(0, 0, 300, 70));
  field.show();
  screen.clock().runPending();
  ASSERT_NE(field.halo(), nullptr);
  EXPECT_EQ(field.halo()->parentWidget(), nullptr);
  EXPECT_FALSE(field.halo()->isVisible());
  // This field is outside the fixture's active window and could not count on focus, so the
  // callbacks are called directly.
  field.textFieldDidBeginEditing(&field);
  EXPECT_EQ(field.halo()->animationKey(), QStringLiteral("pulse"));
  field.textFieldDidEndEditing(&field);
  EXPECT_TRUE(field.halo()->animationKey().isEmpty());
}

// --- The halo on its own ---

class PulsingHaloLayerTest : public ::testing::Test {
 protected:
  ScreenFixture screen;
};

TEST_F(PulsingHaloLayerTest, APulseFadesInToItsPeakAndOutWhileItGrowsAndThenStartsAgain) {
  // Declared after the fixture's screen and therefore destroyed before it. Otherwise the host
  // would delete this stack object as its child.
  PulsingHaloLayer halo(screen.window().contentHost());
  halo.setFrame(QRect(0, 100, 200, 40));
  EXPECT_EQ(halo.presentedOpacity(), 0) << "invisible until it pulses";

  halo.startAnimation();
  ASSERT_TRUE(halo.animationGroup().has_value());
  EXPECT_EQ(halo.animationGroup()->duration, 1.0);
  EXPECT_TRUE(std::isinf(halo.animationGroup()->repeatCount));
  EXPECT_FALSE(halo.animationGroup()->removedOnCompletion);
  EXPECT_EQ(halo.animationKey(), QStringLiteral("pulse"));

  struct Sample {
    qint64 atMs;
    double opacity;
    double scaleAtLeast;
    double scaleAtMost;
  };
  // Ticks fall every 16 ms, so samples sit within a tick of the key times.
  const Sample samples[] = {
      {0, 0.45, 1.0, 1.0},       {208, 0.6, 1.5, 5.5},   {496, 0.378, 4.0, 5.5},
      {992, 0.0, 5.45, 5.5},     {1008, 0.45, 1.0, 1.1},  {1200, 0.6, 1.5, 5.5},
  };
  qint64 now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.atMs);
    // Sample times count from the start of the animation, so only the difference from the previous
    // sample is advanced.
    screen.advance(s.atMs - now);
    now = s.atMs;
    EXPECT_NEAR(halo.presentedOpacity(), s.opacity, 0.03);
    // The growth follows a timing curve, so the scale is held between bounds. The tiny margin
    // absorbs rounding where both bounds are 1.0.
    EXPECT_GE(halo.presentedScale(), s.scaleAtLeast - 1e-9);
    EXPECT_LE(halo.presentedScale(), s.scaleAtMost + 1e-9);
  }

  halo.stopAnimation();
  EXPECT_EQ(halo.presentedOpacity(), 0);
  EXPECT_EQ(halo.presentedScale(), 1);
  EXPECT_TRUE(halo.animationKey().isEmpty());
}

TEST(PulsingHaloLayer, RepeatCountIntervalAndTimingShapeThePulses) {
  struct Case {
    const char* name;
    float repeatCount;
    double interval;
    bool timing;
    qint64 atMs;
    double opacity;
    double scale;
  };
  // An opacity or scale of -1 means it is not checked. In the last case the scale grows evenly
  // from 1 to 5.5, so at 496 ms it is 1 + 4.5 * 0.496 = 3.232.
  const Case cases[] = {
      {"two pulses are over after two seconds", 2, 0, true, 2100, 0, 1},
      {"still pulsing in the second of two", 2, 0, true, 1008, 0.45, -1},
      {"a pause between pulses shows nothing", HUGE_VALF, 0.5, true, 1200, 0, 1},
      {"the next pulse follows the pause", HUGE_VALF, 0.5, true, 1504, 0.45, -1},
      {"without the timing function the growth is even", HUGE_VALF, 0, false, 496, -1, 1 + 4.5 * 0.496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case starts the clock afresh, so atMs counts from the halo's own
    // start.
    ScreenFixture screen;
    PulsingHaloLayer halo(c.repeatCount, screen.window().contentHost());
    halo.setPulseInterval(c.interval);
    halo.setUseTimingFunction(c.timing);
    halo.startAnimation();
    // The pause is part of the repeated group. With an interval of 0.5 a round lasts 1.5 s: 1200
    // ms falls in the pause, and 1504 ms is 4 ms into the next pulse.
    EXPECT_EQ(halo.animationGroup()->duration, 1 + c.interval);
    screen.advance(c.atMs);
    if (c.opacity >= 0) {
      EXPECT_NEAR(halo.presentedOpacity(), c.opacity, 0.02);
    }
    if (c.scale >= 0) {
      EXPECT_NEAR(halo.presentedScale(), c.scale, 0.01);
    }
  }
}

TEST_F(PulsingHaloLayerTest, RadiusChangesNothing) {
  auto pulseAt = [this](qreal radius, qint64 ms) {
    PulsingHaloLayer halo(screen.window().contentHost());
    halo.setFrame(QRect(10, 10, 120, 40));
    halo.setRadius(radius);
    halo.setFromValueForRadius(radius);
    halo.startAnimation();
    screen.advance(ms);
    // Collected before stopAnimation(), which sets opacity and scale back to 0 and 1 and would
    // make any two results agree on them.
    const auto result = std::make_tuple(halo.geometry(), View::layer(&halo)->cornerRadius(), halo.presentedOpacity(),
                                        halo.presentedScale());
    halo.stopAnimation();
    return result;
  };
  EXPECT_EQ(pulseAt(60, 300), pulseAt(0, 300));
  // Element 1 of the tuple is the corner radius of the halo's layer.
  EXPECT_EQ(std::get<1>(pulseAt(60, 0)), 0) << "the corners stay square";
}

}  // namespace
