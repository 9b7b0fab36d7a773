/*
 * Drives a text view with key presses, pastes and input method events, and checks what its
 * delegate is asked and told, what is posted and how the text is measured. The delegate is asked
 * about a user's change while the old text still stands; a refusal restores text and selection,
 * while an accepted change is told to the delegate and then posted. Delegate calls and
 * notifications share one journal, so their order can be compared. Text set by code skips all
 * this, so tests can prepare a view without leaving entries.
 */
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/TextViewDelegate.h"
#include "Platform/UI/TextViewHelper.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextEdit>

#include <cmath>

namespace {

class RecordingViewDelegate : public TextViewDelegate {
 public:
  QStringList journal;
  bool refuseReturn = false;
  bool refuseAll = false;

  bool textViewShouldBeginEditing(TextView*) override {
    journal << "shouldBegin";
    return true;
  }
  void textViewDidBeginEditing(TextView*) override { journal << "didBegin"; }
  void textViewDidEndEditing(TextView*) override { journal << "didEnd"; }
  // The entry holds the view's own text and marked state at the moment of asking, which shows that
  // the change is not yet visible: typing c after ab is recorded as 2+0 'c' in 'ab'.
  bool textViewShouldChangeTextInRange(TextView* view, TextRange range, const QString& text) override {
    journal << QStringLiteral("shouldChange %1+%2 '%3'%4 in '%5'")
                   .arg(range.location)
                   .arg(range.length)
                   .arg(text, view->hasMarkedText() ? QStringLiteral(" marked") : QString(), view->text());
    // refuseAll wins over everything; refuseReturn turns down only a change whose whole text is
    // one line break, so a longer text that merely contains one is still accepted.
    return !refuseAll && !(refuseReturn && text == QLatin1String("\n"));
  }
  void textViewDidChange(TextView* view) override { journal << "didChange '" + view->text() + "'"; }
};

class TextViewTest : public ::testing::Test {
 protected:
  TextViewTest() {
    // Focus goes to widgets of the active window only; made active while it holds nothing to focus.
    QApplication::setActiveWindow(&screen.window());
    view = new TextView(screen.window().contentHost());
    view->setGeometry(10, 100, 300, 120);
    view->show();
    view->setDelegate(&delegate);
    // The sender is compared with the view, so a notification that arrives for another object is
    // recorded as "elsewhere" and fails the journal comparison.
    NotificationCenter::defaultCenter().addObserver(&observerOwner, UITextViewTextDidChangeNotification, nullptr,
                                                    [this](const Notification& n) {
                                                      delegate.journal << QStringLiteral("notification from %1")
                                                                              .arg(n.object == view ? "the view"
                                                                                                    : "elsewhere");
                                                    });
  }

  ScreenFixture screen;
  QObject observerOwner;
  RecordingViewDelegate delegate;
  TextView* view = nullptr;
};

TEST_F(TextViewTest, AsksBeforeATypedChangeThenTellsTheDelegateAndPostsTheNotification) {
  view->setText("ab");
  EXPECT_TRUE(delegate.journal.isEmpty()) << "text set by code asks and posts nothing";
  ASSERT_TRUE(view->becomeFirstResponder());
  view->editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(view->editor(), "c");
  EXPECT_EQ(delegate.journal, QStringList({"shouldBegin", "didBegin", "shouldChange 2+0 'c' in 'ab'",
                                           "didChange 'abc'", "notification from the view"}));
  view->resignFirstResponder();
  EXPECT_EQ(delegate.journal.last(), "didEnd");
}

TEST_F(TextViewTest, ARefusedReturnKeyLeavesTheTextOnOneLine) {
  delegate.refuseReturn = true;
  view->setText("ab");
  view->editor()->moveCursor(QTextCursor::End);
  QTest::keyClick(view->editor(), Qt::Key_Return);
  EXPECT_EQ(view->text(), "ab");
  EXPECT_EQ(delegate.journal, QStringList({"shouldChange 2+0 '\n' in 'ab'"}));

  delegate.refuseReturn = false;
  QTest::keyClick(view->editor(), Qt::Key_Return);
  QTest::keyClicks(view->editor(), "c");
  EXPECT_EQ(view->text(), "ab\nc");
}

TEST_F(TextViewTest, ARefusedChangeIsTakenBackWhateverMadeIt) {
  struct Case {
    const char* name;
    std::function<void(QTextEdit*)> act;
    const char* asked;
  };
  const std::vector<Case> cases = {
      {"typed key", [](QTextEdit* e) { QTest::keyClicks(e, "x"); }, "shouldChange 1+1 'x' in 'abc'"},
      {"backspace", [](QTextEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, "shouldChange 1+1 '' in 'abc'"},
      {"paste", [](QTextEdit* e) {
         QApplication::clipboard()->setText("12");
         QTest::keySequence(e, QKeySequence::Paste);
       }, "shouldChange 1+1 '12' in 'abc'"},
      {"input method commit", [](QTextEdit* e) {
         QInputMethodEvent committing;
         committing.setCommitString(QString::fromUtf8("好"));
         QApplication::sendEvent(e, &committing);
       }, "shouldChange 1+1 '好' in 'abc'"},
  };
  delegate.refuseAll = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Text set by code is not asked about, so abc can be put back for each case even with
    // refuseAll on. Selecting from 1 to 2 covers b, so all four ways of editing must ask about
    // range 1+1, with an empty text for backspace.
    view->setText("abc");
    QTextCursor selection(view->editor()->document());
    selection.setPosition(1);
    selection.setPosition(2, QTextCursor::KeepAnchor);
    view->editor()->setTextCursor(selection);
    delegate.journal.clear();
    c.act(view->editor());
    EXPECT_EQ(delegate.journal, QStringList({QString::fromUtf8(c.asked)})) << "asked once, nothing told or posted";
    EXPECT_EQ(view->text(), "abc");
    EXPECT_EQ(view->editor()->toPlainText(), "abc");
    EXPECT_EQ(view->editor()->textCursor().selectedText(), "b") << "the selection comes back too";
  }
}

TEST_F(TextViewTest, ACompositionIsMarkedWhileAskedAndCountsAsText) {
  view->setText("");
  // The preedit string is not committed yet, but the view already counts it as text: the question
  // is about inserting 'ni' at 0, and the view is marked while it is asked.
  QInputMethodEvent composing(QStringLiteral("ni"), {});
  QApplication::sendEvent(view->editor(), &composing);
  EXPECT_TRUE(view->hasText()) << "a composition already hides the placeholder";
  EXPECT_TRUE(view->hasMarkedText());
  QInputMethodEvent committing;
  committing.setCommitString(QString::fromUtf8("你"));
  QApplication::sendEvent(view->editor(), &committing);
  EXPECT_EQ(view->text(), QString::fromUtf8("你"));
  EXPECT_FALSE(view->hasMarkedText());
  // The commit replaces the composition rather than adding to it, so its range is 0+2, the length
  // of 'ni', and by the time of that question the view is no longer marked.
  EXPECT_EQ(delegate.journal,
            QStringList({"shouldChange 0+0 'ni' marked in ''", "didChange 'ni'", "notification from the view",
                         QString::fromUtf8("shouldChange 0+2 '你' in 'ni'"), QString::fromUtf8("didChange '你'"),
                         "notification from the view"}));
}

TEST_F(TextViewTest, ADelegateThatCutsTheTextAfterEachChangeLeavesCompositionsAlone) {
  // The topic form's rule: without a composition, drop blanks and line breaks and keep 5 characters.
  class CuttingDelegate : public TextViewDelegate {
    void textViewDidChange(TextView* v) override {
      // Calling setText in here does not lead back into this method, as text set by code tells the
      // delegate nothing. The cut waits for the commit: abc and the nine composed characters stay
      // whole, then "abc中文字" has six characters and loses the last.
      if (!v->hasMarkedText()) v->setText(v->text().remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).left(5));
    }
  } cutting;
  view->setDelegate(&cutting);
  view->setText("");
  // The blank is removed as soon as it is typed, and c must still land at the end, after ab, for
  // the text to become abc.
  QTest::keyClicks(view->editor(), "ab c");
  QTest::keyClick(view->editor(), Qt::Key_Return);
  EXPECT_EQ(view->text(), "abc");
  QInputMethodEvent composing(QStringLiteral("zhong wen"), {});
  QApplication::sendEvent(view->editor(), &composing);
  EXPECT_EQ(view->text(), "abczhong wen");
  QInputMethodEvent committing;
  committing.setCommitString(QString::fromUtf8("中文字"));
  QApplication::sendEvent(view->editor(), &committing);
  EXPECT_EQ(view->text(), QString::fromUtf8("abc中文"));
  EXPECT_EQ(view->editor()->toPlainText(), QString::fromUtf8("abc中文"));
}

TEST_F(TextViewTest, ContentSizeIsTheTextsHeightWithTheInsets) {
  const qreal line = QFontMetricsF(view->font()).lineSpacing();
  struct Case {
    QMargins inset;
    QString text;
    int lines;
  };
  for (const Case& c : {Case{{0, 8, 0, 8}, "a", 1}, Case{{0, 8, 0, 8}, "a\nb\nc", 3}, Case{{4, 0, 4, 20}, "a\nb", 2}}) {
    SCOPED_TRACE(c.text.toStdString());
    view->setTextContainerInset(c.inset);
    view->setText(c.text);
    // QMargins takes left, top, right, bottom, so the last case adds 0 and 20 to the height of two
    // lines. The tolerance is one unit for each line.
    EXPECT_NEAR(view->contentSize().height(), c.inset.top() + c.inset.bottom() + c.lines * line, c.lines * 1.0);
    EXPECT_EQ(view->contentSize().width(), view->editor()->viewport()->width());
  }
}

TEST_F(TextViewTest, NumberOfLinesCountsTheShownLinesAndIsNeverBelowOne) {
  struct Case {
    const char* name;
    QString text;
    int viewHeight;
    // A value of -1 means that the count depends on the font; the loop then works it out from the
    // measured height.
    int lines;
  };
  const std::vector<Case> cases = {
      {"empty", "", 120, 1},
      {"one line", "a", 120, 1},
      {"three lines", "a\nb\nc", 120, 3},
      {"lines beyond the view's height still count", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 60, 10},
      {"a wrapped paragraph", QString(400, QChar(u'字')), 120, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->resize(300, c.viewHeight);
    view->setText(c.text);
    const int counted = Helper::numberOfLines(view);
    if (c.lines > 0) {
      EXPECT_EQ(counted, c.lines);
    } else {
      const qreal line = QFontMetricsF(view->font()).lineSpacing();
      const int wrapped = int((view->contentSize().height() - 16) / line);
      EXPECT_GT(counted, 3) << "400 ideographs do not fit on three lines of 300 points";
      EXPECT_EQ(counted, wrapped);
    }
  }
}

TEST_F(TextViewTest, AOneLineViewTooShortForItsContentStopsScrolling) {
  view->setText("a");
  view->resize(300, 20);  // less than a line and the insets
  ASSERT_GT(view->contentSize().height(), 20);
  // Asking for the line count has a side effect here: with one line and too little room it brings
  // the content height down to the view's own 20, so the taller height has to be checked before
  // this call.
  EXPECT_EQ(Helper::numberOfLines(view), 1);
  EXPECT_EQ(view->contentSize().height(), 20);
  view->setText("b");
  EXPECT_GT(view->contentSize().height(), 20) << "new text measures itself again";
}

}  // namespace
