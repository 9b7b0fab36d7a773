/*
 * Drives a text field through its inner line editor with simulated keys, pastes and input method
 * events, and checks what the field asks its delegate, what it sends to its targets and what text
 * remains. A fixture puts one field on a screen, wires it to a recording delegate and counts
 * editing-changed events. Tests set the starting text and cursor, act on the editor, then compare
 * the recorded questions and counts with the expected ones. Text set by code is expected to raise
 * neither questions nor change events, so preparing a case does not disturb its counts.
 */
#include "Platform/Device/Pasteboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// One question the delegate was asked, also used for the expected ones. Since marked defaults to
// false, an expected entry for plain typing can leave it out.
struct Question {
  TextRange range;
  QString string;
  bool marked = false;
};

// Records every question and answers by a rule.
class RecordingFieldDelegate : public TextFieldDelegate {
 public:
  // An empty function allows every change, so a test sets this only when it needs a limit or a
  // refusal.
  std::function<bool(TextField*, TextRange, const QString&)> answer;
  std::vector<Question> questions;
  QStringList textsWhileAsked;
  QStringList journal;
  bool mayBegin = true;
  bool mayReturn = true;

  bool textFieldShouldChangeCharactersInRange(TextField* field, TextRange range, const QString& string) override {
    // The marked state is sampled at the moment of asking. For a composition's first "n" it is
    // already true although the text does not hold the "n" yet, and for a commit it is already
    // false although the range still covers the composed characters.
    questions.push_back({range, string, field->hasMarkedText()});
    textsWhileAsked << field->text();
    return answer ? answer(field, range, string) : true;
  }
  bool textFieldShouldBeginEditing(TextField*) override {
    journal << "shouldBegin";
    return mayBegin;
  }
  void textFieldDidBeginEditing(TextField*) override { journal << "didBegin"; }
  void textFieldDidEndEditing(TextField*) override { journal << "didEnd"; }
  bool textFieldShouldReturn(TextField*) override {
    journal << "shouldReturn";
    return mayReturn;
  }
};

// A limit in UTF-16 units that leaves an input method's composition alone until it is committed.
auto limitTo(int units) {
  return [units](TextField* field, TextRange range, const QString& string) {
    if (field->hasMarkedText()) return true;
    // The length the text would have after the change: with "ab" and a limit of 3, typing "c"
    // gives 2 - 0 + 1 = 3 and passes, then "d" gives 3 - 0 + 1 = 4 and is refused.
    return field->text().size() - range.length + string.size() <= units;
  };
}
auto refuseAll() {
  return [](TextField*, TextRange, const QString&) { return false; };
}

// Each event carries the whole composition so far, not just the added letters, so a second call
// replaces the first one's text. sendEvent delivers at once, so the result can be checked right
// after the call.
void preedit(QWidget* editor, const QString& text) {
  QInputMethodEvent event(text, {});
  QApplication::sendEvent(editor, &event);
}
// The event's preedit text stays empty, so delivering it ends the composition and offers the
// commit string in its place.
void commit(QWidget* editor, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(editor, &event);
}
// Overwrites the general pasteboard and leaves the text there, then presses the platform's own
// paste shortcut so that the editor's normal paste path runs.
void paste(QWidget* editor, const QString& text) {
  Pasteboard::generalPasteboard().setString(text);
  QTest::keySequence(editor, QKeySequence::Paste);
}

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    // Focus goes to widgets of the active window only; made active while it holds nothing to focus.
    QApplication::setActiveWindow(&screen.window());
    field = new TextField(screen.window().contentHost());
    field->setGeometry(10, 100, 300, 40);
    field->show();
    field->setDelegate(&delegate);
    field->addTarget(ControlEventEditingChanged, [this](Control*) { ++editingChanged; });
  }
  // Sets the text before the cursor, because the positions refer to the new text. The delegate's
  // rule and records, the keyboard type and the change counter are left as they were, so callers
  // that loop must reset those themselves.
  void start(const QString& text, int selectionStart, int selectionLength) {
    field->setText(text);
    if (selectionLength > 0) {
      field->editor()->setSelection(selectionStart, selectionLength);
    } else {
      field->editor()->setCursorPosition(selectionStart);
    }
  }

  ScreenFixture screen;
  RecordingFieldDelegate delegate;
  TextField* field = nullptr;
  int editingChanged = 0;
};

// One row of the table below: a starting state, the delegate's rule, the action, and the
// questions, text and number of change events it must lead to. An empty rule allows everything.
struct ChangeCase {
  const char* name;
  QString initial;
  int selectionStart;
  int selectionLength;
  std::function<bool(TextField*, TextRange, const QString&)> rule;
  std::function<void(QWidget*)> act;
  std::vector<Question> asked;
  QString finalText;
  int editingChanged;
};

TEST_F(TextFieldTest, AsksBeforeEveryChangeAPersonMakesAndKeepsOnlyWhatTheDelegateAllows) {
  // Ranges count UTF-16 units: "a😀" has 3, so the cursor at 3 is the end and one backspace must
  // ask about {1, 2}. The rows with equal letters need the range to come from the cursor, since
  // comparing "aa" with "a" cannot tell which letter went.
  const std::vector<ChangeCase> cases = {
      {"typing at the end", "ab", 2, 0, {}, [](QWidget* e) { QTest::keyClicks(e, "c"); },
       {{{2, 0}, "c"}}, "abc", 1},
      {"typing between equal letters", "aa", 1, 0, {}, [](QWidget* e) { QTest::keyClicks(e, "a"); },
       {{{1, 0}, "a"}}, "aaa", 1},
      {"backspace between equal letters", "aa", 1, 0, {}, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backspace); },
       {{{0, 1}, ""}}, "a", 1},
      {"backspace over a surrogate pair", QString::fromUtf8("a😀"), 3, 0, {},
       [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backspace); }, {{{1, 2}, ""}}, "a", 1},
      {"delete on a selection", "hello", 1, 3, {}, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Delete); },
       {{{1, 3}, ""}}, "ho", 1},
      {"paste over a selection", "abc", 1, 1, {}, [](QWidget* e) { paste(e, "12"); }, {{{1, 1}, "12"}}, "a12c", 1},
      {"a refused key", "ab", 2, 0, refuseAll(), [](QWidget* e) { QTest::keyClicks(e, "x"); },
       {{{2, 0}, "x"}}, "ab", 0},
      {"a refused paste", "ab", 1, 0, refuseAll(), [](QWidget* e) { paste(e, "xyz"); }, {{{1, 0}, "xyz"}}, "ab", 0},
      {"a refused deletion", "ab", 2, 0, refuseAll(), [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backspace); },
       {{{1, 1}, ""}}, "ab", 0},
      {"typing up to a limit and past it", "ab", 2, 0, limitTo(3), [](QWidget* e) { QTest::keyClicks(e, "cd"); },
       {{{2, 0}, "c"}, {{3, 0}, "d"}}, "abc", 1},
      {"an input method composes and commits within the limit", "ab", 2, 0, limitTo(3),
       [](QWidget* e) {
         // The composed "n" passes because it is marked. The commit is then measured against
         // "abn": 3 - 1 + 1 = 3, just within the limit.
         preedit(e, "n");
         commit(e, QString::fromUtf8("你"));
       },
       {{{2, 0}, "n", true}, {{2, 1}, QString::fromUtf8("你"), false}}, QString::fromUtf8("ab你"), 2},
      {"a composition past the limit is left alone, its commit is refused", "abc", 3, 0, limitTo(3),
       [](QWidget* e) {
         // Each step asks to replace the composition before it, so the ranges grow from {3, 0} to
         // {3, 2} to {3, 3}. The commit would give 6 - 3 + 2 = 5 units and is refused. The
         // composed letters still go, leaving "abc", and that removal is the third change event.
         preedit(e, "ni");
         preedit(e, "nih");
         commit(e, QString::fromUtf8("你好"));
       },
       {{{3, 0}, "ni", true}, {{3, 2}, "nih", true}, {{3, 3}, QString::fromUtf8("你好"), false}}, "abc", 3},
      {"a composition replaces the selection", "abcd", 1, 2, {},
       [](QWidget* e) {
         // The selected "bc" is replaced as soon as composing starts, giving "axd", so the commit
         // only has to replace the one composed unit at {1, 1}.
         preedit(e, "x");
         commit(e, "X");
       },
       {{{1, 2}, "x", true}, {{1, 1}, "X", false}}, "aXd", 2},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.questions.clear();
    delegate.textsWhileAsked.clear();
    // The rule of the previous case is dropped while the text is reset. The questions are cleared
    // before the reset, so one raised by setting the text would make the count below fail.
    delegate.answer = nullptr;
    start(c.initial, c.selectionStart, c.selectionLength);
    editingChanged = 0;
    delegate.answer = c.rule;
    c.act(field->editor());
    // Stops the whole test, not just this case, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(delegate.questions.size(), c.asked.size());
    for (size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(delegate.questions[i].range, c.asked[i].range) << "question " << i;
      EXPECT_EQ(delegate.questions[i].string, c.asked[i].string) << "question " << i;
      EXPECT_EQ(delegate.questions[i].marked, c.asked[i].marked) << "question " << i;
    }
    // Reads the first entry without a check, so every row must expect at least one question.
    EXPECT_EQ(delegate.textsWhileAsked.front(), c.initial) << "the text before the change while asked";
    EXPECT_EQ(field->text(), c.finalText);
    EXPECT_EQ(field->editor()->text(), c.finalText) << "what the editor shows";
    EXPECT_FALSE(field->hasMarkedText());
    EXPECT_EQ(editingChanged, c.editingChanged);
  }
}

TEST_F(TextFieldTest, ACompositionInProgressIsPartOfTheTextAndMarked) {
  start("ab", 1, 0);
  preedit(field->editor(), "zh");
  EXPECT_EQ(field->text(), "azhb");
  EXPECT_TRUE(field->hasMarkedText());
  ASSERT_TRUE(field->markedTextRange().has_value());
  EXPECT_EQ(*field->markedTextRange(), (TextRange{1, 2}));
  EXPECT_EQ(editingChanged, 1) << "screens hear about compositions and leave them alone themselves";

  field->setText("new");  // text set by code ends the composition
  EXPECT_EQ(field->text(), "new");
  EXPECT_FALSE(field->hasMarkedText());
  EXPECT_FALSE(field->markedTextRange().has_value());
  EXPECT_EQ(editingChanged, 1) << "text set by code sends nothing";
}

TEST_F(TextFieldTest, AScreenThatCleansTheTextOnEveryEditLeavesCompositionsAlone) {
  // The account forms' rule: on every edit, unless a composition is in progress, drop the blanks.
  field->addTarget(ControlEventEditingChanged, [](Control* control) {
    auto* f = static_cast<TextField*>(control);
    // Setting the text from inside the change handler does not call the handler again, as text set
    // by code sends no change event.
    if (!f->hasMarkedText()) f->setText(f->text().remove(QLatin1Char(' ')));
  });
  start("", 0, 0);
  QTest::keyClicks(field->editor(), "a b");
  EXPECT_EQ(field->text(), "ab");
  preedit(field->editor(), "ni h");
  EXPECT_EQ(field->text(), "abni h") << "the composition keeps its blank";
  commit(field->editor(), QString::fromUtf8("你 好"));
  EXPECT_EQ(field->text(), QString::fromUtf8("ab你好"));
  QTest::keyClicks(field->editor(), "c");
  EXPECT_EQ(field->text(), QString::fromUtf8("ab你好c")) << "typing goes on at the end";
}

TEST_F(TextFieldTest, ADelegateThatWritesTheTextItselfAndRefusesKeepsItsOwnText) {
  start("ab", 2, 0);
  delegate.answer = [](TextField* f, TextRange range, const QString& string) {
    // For "c" at {2, 0} this writes "ABC" itself. The refusal then keeps the field from inserting
    // the typed "c" a second time.
    f->setText(f->text().replace(range.location, range.length, string).toUpper());
    return false;
  };
  QTest::keyClicks(field->editor(), "c");
  EXPECT_EQ(field->text(), "ABC");
  EXPECT_EQ(field->editor()->text(), "ABC");
}

// The delegate has no rule here and allows everything, so any dropped character was dropped by the
// keyboard type. A paste is not filtered: "a1" survives on the number pad.
TEST_F(TextFieldTest, PadKeyboardsTypeOnlyTheirKeysButPasteAnything) {
  struct Case {
    KeyboardType type;
    const char* typed;
    const char* kept;
  };
  for (const Case& c : {Case{KeyboardTypeNumberPad, "1a+2.", "12"}, Case{KeyboardTypePhonePad, "1a+2.#", "1+2#"},
                        Case{KeyboardTypeDecimalPad, "1a+2.", "12."}, Case{KeyboardTypeDefault, "1a+", "1a+"}}) {
    SCOPED_TRACE(c.typed);
    start("", 0, 0);
    field->setKeyboardType(c.type);
    QTest::keyClicks(field->editor(), c.typed);
    EXPECT_EQ(field->text(), c.kept);
  }
  start("", 0, 0);
  field->setKeyboardType(KeyboardTypeNumberPad);
  paste(field->editor(), "a1");
  EXPECT_EQ(field->text(), "a1");
}

// Delegate calls and target events go to separate lists, so the order is checked within each list
// but not between the two.
TEST_F(TextFieldTest, FocusAsksTheDelegateAndSendsBeginAndEndEditing) {
  QStringList events;
  field->addTarget(ControlEventEditingDidBegin, [&](Control*) { events << "EditingDidBegin"; });
  field->addTarget(ControlEventEditingDidEnd, [&](Control*) { events << "EditingDidEnd"; });

  delegate.mayBegin = false;
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(delegate.journal, QStringList({"shouldBegin"}));
  EXPECT_TRUE(events.isEmpty());

  delegate.journal.clear();
  delegate.mayBegin = true;
  EXPECT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(field->resignFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(delegate.journal, QStringList({"shouldBegin", "didBegin", "didEnd"}));
  EXPECT_EQ(events, QStringList({"EditingDidBegin", "EditingDidEnd"}));
}

TEST_F(TextFieldTest, TheReturnKeyAsksTheDelegateAndEndsOnExitOnlyWhenAllowed) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    int endedOnExit = 0;
    // The target added in the previous round refers to that round's local counter, which no longer
    // exists. This also removes the fixture's change counter, which this test does not use.
    field->removeAllTargets();
    field->addTarget(ControlEventEditingDidEndOnExit, [&](Control*) { ++endedOnExit; });
    start("ab", 2, 0);
    delegate.journal.clear();
    delegate.mayReturn = allowed;
    QTest::keyClick(field->editor(), Qt::Key_Return);
    EXPECT_EQ(delegate.journal, QStringList({"shouldReturn"}));
    EXPECT_EQ(endedOnExit, allowed ? 1 : 0);
    EXPECT_EQ(field->text(), "ab") << "a single-line field takes no line break";
  }
}

TEST_F(TextFieldTest, TheClearButtonFollowsItsModeAndAsksBeforeClearing) {
  struct Case {
    TextFieldViewMode mode;
    bool shownIdle;
    bool shownEditing;
  };
  field->setText("abc");
  for (const Case& c : {Case{TextFieldViewModeNever, false, false}, Case{TextFieldViewModeWhileEditing, false, true},
                        Case{TextFieldViewModeUnlessEditing, true, false}, Case{TextFieldViewModeAlways, true, true}}) {
    SCOPED_TRACE(int(c.mode));
    field->setClearButtonMode(c.mode);
    EXPECT_EQ(field->isClearButtonShown(), c.shownIdle);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->isClearButtonShown(), c.shownEditing);
    // Ends editing so that the next mode is first checked on an idle field.
    field->resignFirstResponder();
  }

  field->setClearButtonMode(TextFieldViewModeAlways);
  delegate.answer = refuseAll();
  auto* clear = field->editor()->findChild<QToolButton*>();
  ASSERT_NE(clear, nullptr);
  clear->click();
  // Exactly one question also shows that the focus changes in the loop asked nothing about the
  // text.
  ASSERT_EQ(delegate.questions.size(), 1u);
  // Clearing is asked as replacing the whole text, {0, 3} for "abc", with an empty string.
  EXPECT_EQ(delegate.questions[0].range, (TextRange{0, 3}));
  EXPECT_EQ(delegate.questions[0].string, "");
  EXPECT_EQ(field->text(), "abc") << "a refused clear keeps the text";
}

TEST_F(TextFieldTest, SecureEntryHidesTheCharactersButKeepsTheText) {
  field->setSecureTextEntry(true);
  start("", 0, 0);
  QTest::keyClicks(field->editor(), "pw1");
  EXPECT_EQ(field->text(), "pw1");
  // One mask character is shown for each typed one, while text() still returns the real
  // characters.
  EXPECT_EQ(field->editor()->displayText().size(), 3);
  EXPECT_FALSE(field->editor()->displayText().contains("pw")) << "the characters are hidden";
  field->setSecureTextEntry(false);
  EXPECT_EQ(field->editor()->displayText(), "pw1");
}

}  // namespace

namespace {

// A field deleted while it holds the focus (its screen goes away while typing) loses the focus with
// it; that end of editing is not reported to a field that is being destroyed.
TEST_F(TextFieldTest, DeletingAFocusedFieldReportsNothingToItsTargetsOrDelegate) {
  int ends = 0;
  field->addTarget(ControlEventEditingDidEnd, [&ends](Control*) { ++ends; });
  ASSERT_TRUE(field->becomeFirstResponder());
  delete field;
  // The fixture's pointer would otherwise dangle after the delete.
  field = nullptr;
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(delegate.journal.contains("didEnd"));
  // The focus must not stay on the deleted editor or move to another widget.
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
