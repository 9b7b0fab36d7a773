/*
 * Checks, from a table, that the text before and after an edit, with the final cursor position,
 * give back the replaced range and its new text, and that applying the edit to the old text yields
 * the new one.
 */
#include "Platform/UI/TextReplacement.h"

#include <gtest/gtest.h>

namespace {

TEST(TextReplacement, PlacesAnEditWhereTheCursorSaysItHappened) {
  struct Case {
    const char* name;
    QString before;
    QString after;
    int cursorAfter;
    TextRange range;
    QString text;
  };
  // Equal letters make the place ambiguous, and the cursor settles it: for "aa" to "aaa", cursor 1
  // means an insertion at 0, cursor 2 one at 1.
  const Case cases[] = {
      {"insert at the end", "ab", "abc", 3, {2, 0}, "c"},
      {"insert before an equal letter", "aa", "aaa", 1, {0, 0}, "a"},
      {"insert between equal letters", "aa", "aaa", 2, {1, 0}, "a"},
      {"backspace of the first of two", "aa", "a", 0, {0, 1}, ""},
      {"backspace of the last of two", "aa", "a", 1, {1, 1}, ""},
      {"replace a selection with more", "abc", "a12c", 3, {1, 1}, "12"},
      {"replace everything", "abc", "", 0, {0, 3}, ""},
      {"from nothing", "", "xy", 2, {0, 0}, "xy"},
      {"paste of a repeated tail", "abab", "ababab", 4, {2, 0}, "ab"},
      {"cursor beyond the text is clamped", "a", "ab", 99, {1, 0}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextReplacement edit = TextReplacement::between(c.before, c.after, c.cursorAfter);
    EXPECT_EQ(edit.range, c.range) << edit.range.location << "," << edit.range.length;
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.applyTo(c.before), c.after);
  }
}

}  // namespace
