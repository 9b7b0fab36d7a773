/*
 * Runs single edits on a CEObservableMutableArray and checks which reports its two listeners got
 * and in what order, what the array then holds, and how many lines were logged. One journal object
 * plays both listeners, so their reports land in one list and the order between them shows. Edits
 * at an index outside the array are expected to change and report nothing and to log one line.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/CEObservableMutableArray.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes every report, in order, as one line; a removed item also notes how many items the array
// held when it was told (it must still be in the array).
struct ArrayJournal : CEObservableMutableArrayDelegate, CERemovedObjectListener {
  // Not owned. It must be set before the first removal, because removedObject reads the count
  // through it.
  CEObservableMutableArray* array = nullptr;
  QStringList lines;
  void arrayDidAddItemAtIndex(CEObservableMutableArray*, int index) override { lines << QString("add %1").arg(index); }
  void arrayDidRemoveItemAtIndex(CEObservableMutableArray*, int index) override {
    lines << QString("remove %1").arg(index);
  }
  void arrayDidReplaceObjectAtIndex(CEObservableMutableArray*, int index, const QVariant& object) override {
    lines << QString("replace %1 with %2").arg(index).arg(object.toString());
  }
  void removedObject(const QVariant& object) override {
    lines << QString("removed %1 of %2").arg(object.toString()).arg(array->count());
  }
};

QStringList texts(const CEObservableMutableArray& array) {
  QStringList list;
  for (const QVariant& item : array.items()) list << item.toString();
  return list;
}

TEST(CEObservableMutableArray, EveryChangeIsReportedAfterItAndEveryRemovalAnnouncedBefore) {
  struct Case {
    const char* what;
    QVariantList start;
    std::function<void(CEObservableMutableArray&)> change;
    QStringList reports;
    QStringList itemsAfter;
    int logLines;
  };
  // An insert accepts an index equal to the count, a removal does not: with one item, inserting at
  // 1 appends, while removing at 1 is refused and logged. A replacement sends only its own report;
  // the item it pushes out is not announced as removed.
  const Case cases[] = {
      {"insert in the middle", {"a", "b"}, [](auto& a) { a.insertObjectAtIndex("x", 1); }, {"add 1"}, {"a", "x", "b"}, 0},
      {"insert at the end", {"a"}, [](auto& a) { a.insertObjectAtIndex("x", 1); }, {"add 1"}, {"a", "x"}, 0},
      {"add", {"a", "b"}, [](auto& a) { a.addObject("x"); }, {"add 2"}, {"a", "b", "x"}, 0},
      {"add to an empty array", {}, [](auto& a) { a.addObject("x"); }, {"add 0"}, {"x"}, 0},
      {"remove at an index", {"a", "b", "c"}, [](auto& a) { a.removeObjectAtIndex(1); },
       {"removed b of 3", "remove 1"}, {"a", "c"}, 0},
      {"remove the last", {"a", "b", "c"}, [](auto& a) { a.removeLastObject(); }, {"removed c of 3", "remove 2"},
       {"a", "b"}, 0},
      {"replace", {"a", "b"}, [](auto& a) { a.replaceObjectAtIndex(0, "x"); }, {"replace 0 with x"}, {"x", "b"}, 0},
      {"remove the last of an empty array", {}, [](auto& a) { a.removeLastObject(); }, {}, {}, 1},
      {"remove from an empty array", {}, [](auto& a) { a.removeObjectAtIndex(0); }, {}, {}, 1},
      {"remove past the end", {"a"}, [](auto& a) { a.removeObjectAtIndex(1); }, {}, {"a"}, 1},
      {"insert past the end", {"a"}, [](auto& a) { a.insertObjectAtIndex("x", 2); }, {}, {"a"}, 1},
      {"replace at a negative index", {"a"}, [](auto& a) { a.replaceObjectAtIndex(-1, "x"); }, {}, {"a"}, 1},
  };
  for (const Case& c : cases) {
    LogCapture log;
    CEObservableMutableArray array(c.start);
    ArrayJournal journal;
    // Set before the change runs, so that an announced removal can be written with the count of
    // that moment.
    journal.array = &array;
    array.setDelegate(&journal);
    array.setDelegateForRemoved(&journal);
    c.change(array);
    EXPECT_EQ(journal.lines, c.reports) << c.what;
    EXPECT_EQ(texts(array), c.itemsAfter) << c.what;
    EXPECT_EQ(log.lines.size(), c.logLines) << c.what;
  }
}

TEST(CEObservableMutableArray, ReadingOutsideTheItemsAnswersNothingAndWithoutDelegatesChangesStillWork) {
  LogCapture log;
  CEObservableMutableArray array;
  // Traced through: a, then b a, then b c, and removing index 0 leaves c.
  array.addObject("a");
  array.insertObjectAtIndex("b", 0);
  array.replaceObjectAtIndex(1, "c");
  array.removeObjectAtIndex(0);
  EXPECT_EQ(texts(array), QStringList{"c"});
  EXPECT_EQ(array.objectAtIndex(0).toString(), "c");
  EXPECT_TRUE(log.lines.isEmpty());
  // Index 1 is one past the only item left. The read returns an invalid QVariant and adds the
  // single log line checked next.
  EXPECT_FALSE(array.objectAtIndex(1).isValid());
  EXPECT_EQ(log.lines.size(), 1);
}

}  // namespace
