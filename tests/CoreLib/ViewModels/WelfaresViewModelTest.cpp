// The welfare tab's rows by offset over a scripted transport: refreshes empty the rows at once, pages
// append, each answer sets the offset and the last-page mark before the rows change once, failures
// change nothing, one page at a time, and the detail's row goes back only where it still exists.

#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A page of `count` activities numbered from `first`: odd numbers giveaways, even ones exchanges.
QByteArray welfarePageBody(int first, int count, bool isLastPage) {
  QJsonArray list;
  // The fields follow from the number, so a row can be checked by arithmetic: w2 has 22 places, 2
  // people, state 3 and type 2 and is not ended, while w3 is ended because 3 divides by 3.
  for (int i = first; i < first + count; ++i)
    list.append(QJsonObject{{"id", QStringLiteral("w%1").arg(i)}, {"coverImageUrl", QStringLiteral("http://x/%1.png").arg(i)},
                            {"title", QStringLiteral("福利 %1").arg(i)}, {"peopleTotalNumber", 20 + i},
                            {"currentPeopleNumber", i}, {"isEnd", i % 3 == 0}, {"state", 1 + i % 5},
                            {"type", i % 2 ? 1 : 2}, {"propPrice", 5}});
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// The transport delivers this body normally; it is the status of 0 inside that makes the request
// fail.
const QByteArray kWelfareFailedAnswer = R"({"status":0,"msg":"服务器忙"})";

class WelfaresViewModelPaging : public ::testing::Test {
 protected:
  void SetUp() override { seams.useTransport(netLayer); }

  void answer(int count, bool isLastPage) {
    netLayer->answerPending(ScriptedNetLayer::body(welfarePageBody(numbered, count, isLastPage)));
    // The next page continues the numbering: after a page of four it starts with w5. A test that
    // wants repeated items sets the number back itself.
    numbered += count;
    clock.advance(10);
  }
  void fail() {
    netLayer->answerPending(ScriptedNetLayer::body(kWelfareFailedAnswer));
    clock.advance(10);
  }
  // Lists the offsets in the order sent and checks on the way that each request went to the
  // welfare list with a limit of 20. A refused execute sends nothing and so leaves no entry.
  QList<qint64> offsetsSent() const {
    QList<qint64> offsets;
    for (const auto& request : netLayer->sentRequests()) {
      EXPECT_TRUE(request.urlString.endsWith(QStringLiteral("welfareactivitylist")));
      EXPECT_EQ(request.httpParams.value(QStringLiteral("limit")).toLongLong(), 20);
      offsets << request.httpParams.value(QStringLiteral("offset")).toLongLong();
    }
    return offsets;
  }
  bool execute(ListRequestDirectionEnum direction) { return model.requestWelfareListCommand().execute(direction); }

  ScopedVirtualScheduler clock;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  // Declared after the clock, the transport and the seams, so it is destroyed before them, even
  // with a page still running.
  WelfaresViewModel model;
  int numbered = 1;
};

TEST_F(WelfaresViewModelPaging, StartsEmptyAndAsksForNothing) {
  EXPECT_TRUE(model.welfareList().isEmpty());
  EXPECT_EQ(model.offset(), 0);
  EXPECT_FALSE(model.isLastPage());
  EXPECT_TRUE(netLayer->sentRequests().isEmpty());
}

// What happens, in order: a refresh or a load-more asked for, a page answered (count, last page), a
// failure.
struct WelfareStep {
  // The count and the last-page mark below matter only for an answer; the other kinds leave them
  // at their defaults.
  enum Kind { Refresh, More, Answer, Fail } kind;
  int count = 0;
  bool isLastPage = false;
};
struct WelfarePagingCase {
  const char* name;
  QList<WelfareStep> steps;
  // The offsets of the requests really sent, so a step the command refused must not appear here.
  QList<qint64> offsets;
  int rows;
  bool isLastPage;
};

TEST_F(WelfaresViewModelPaging, OffsetCountsTheItemsSinceTheLastRefresh) {
  // The offset moves by the items received, not by the limit: a page of seven makes the next
  // request ask from 7, and three more give 10 rows. A failed refresh has already emptied the
  // rows, but the mark stays true from the answer before it. A refresh during a load-more is
  // refused, so only 0 and 4 are sent and the rows end at 4 + 2 = 6.
  const WelfarePagingCase cases[] = {
      {"empty refresh", {{WelfareStep::Refresh}, {WelfareStep::Answer, 0, true}}, {0}, 0, true},
      {"page of seven moves by seven",
       {{WelfareStep::Refresh}, {WelfareStep::Answer, 7, false}, {WelfareStep::More}, {WelfareStep::Answer, 3, true}},
       {0, 7}, 10, true},
      {"refresh after two pages starts again",
       {{WelfareStep::Refresh}, {WelfareStep::Answer, 20, false}, {WelfareStep::More}, {WelfareStep::Answer, 20, false},
        {WelfareStep::Refresh}, {WelfareStep::Answer, 20, false}, {WelfareStep::More}},
       {0, 20, 0, 20}, 20, false},
      {"failed load-more keeps rows, offset and mark",
       {{WelfareStep::Refresh}, {WelfareStep::Answer, 20, false}, {WelfareStep::More}, {WelfareStep::Fail}},
       {0, 20}, 20, false},
      {"failed refresh leaves the list empty",
       {{WelfareStep::Refresh}, {WelfareStep::Answer, 5, true}, {WelfareStep::Refresh}, {WelfareStep::Fail}},
       {0, 0}, 0, true},
      {"refresh while a load-more runs changes nothing",
       {{WelfareStep::Refresh}, {WelfareStep::Answer, 4, false}, {WelfareStep::More}, {WelfareStep::Refresh},
        {WelfareStep::Answer, 2, true}},
       {0, 4}, 6, true},
  };
  for (const auto& c : cases) {
    // Each case gets seams, a transport and a model of its own, so no pending request or sent
    // offset carries over. The model is declared last and therefore goes first.
    ScopedEngineSeams caseSeams;
    auto caseLayer = std::make_shared<ScriptedNetLayer>();
    caseSeams.useTransport(caseLayer);
    // The helpers answer(), fail() and offsetsSent() work on the fixture's transport, so it has to
    // point at this case's one.
    netLayer = caseLayer;
    WelfaresViewModel caseModel;
    numbered = 1;
    for (const auto& step : c.steps) {
      switch (step.kind) {
        // Uses the case's model directly, since the fixture's execute() would drive the fixture's
        // own model.
        case WelfareStep::Refresh: caseModel.requestWelfareListCommand().execute(ListRequestDirectionEnumRefresh); break;
        case WelfareStep::More: caseModel.requestWelfareListCommand().execute(ListRequestDirectionEnumMore); break;
        case WelfareStep::Answer: answer(step.count, step.isLastPage); break;
        case WelfareStep::Fail: fail(); break;
      }
    }
    EXPECT_EQ(offsetsSent(), c.offsets) << c.name;
    EXPECT_EQ(caseModel.welfareList().size(), c.rows) << c.name;
    EXPECT_EQ(caseModel.isLastPage(), c.isLastPage) << c.name;
    // One case ends with a load-more still running; the offset is compared with the rows only when
    // no page is on its way.
    if (!caseModel.requestWelfareListCommand().executing().get()) {
      EXPECT_EQ(caseModel.offset(), caseModel.welfareList().size()) << c.name;
    }
  }
}

// Whoever observes the rows reads the offset and the mark of the same answer, and hears one change
// per answer (plus the refresh's own emptying).
TEST_F(WelfaresViewModelPaging, OffsetAndMarkAreSetBeforeTheRowsChangeOnce) {
  struct Seen {
    int rows;
    qint64 offset;
    bool isLastPage;
  };
  QList<Seen> seen;
  // The model belongs to the fixture and outlives this test body, so the observer is tied to a
  // local owner, declared after the list the handler writes into.
  QObject owner;
  model.welfareListObservable().observe(&owner, [&](const WelfaresViewModel::Rows& rows) {
    seen.append({int(rows.size()), model.offset(), model.isLastPage()});
  });
  // Drops what registering delivered, so that only the changes from here on are counted.
  seen.clear();
  execute(ListRequestDirectionEnumRefresh);
  answer(20, false);
  execute(ListRequestDirectionEnumMore);
  answer(6, true);
  // The refresh's emptying is heard even though the rows were empty already; the two pages then
  // give one change each, with 20 and 26 rows.
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[0].rows, 0);
  EXPECT_EQ(seen[0].offset, 0);
  EXPECT_EQ(seen[1].rows, 20);
  // Read inside the handler, the offset already matches the rows just delivered. Were it set
  // afterwards, this entry would still show 0.
  EXPECT_EQ(seen[1].offset, 20);
  EXPECT_FALSE(seen[1].isLastPage);
  EXPECT_EQ(seen[2].rows, 26);
  EXPECT_EQ(seen[2].offset, 26);
  EXPECT_TRUE(seen[2].isLastPage);

  // A refresh empties the rows at once, before its answer.
  execute(ListRequestDirectionEnumRefresh);
  EXPECT_TRUE(model.welfareList().isEmpty());
  EXPECT_EQ(model.offset(), 0);
  // The fourth entry is the emptying alone, as this refresh has not been answered.
  EXPECT_EQ(seen.size(), 4);
}

TEST_F(WelfaresViewModelPaging, RowsCopyTheActivityAndShareIt) {
  execute(ListRequestDirectionEnumRefresh);
  answer(2, true);
  ASSERT_EQ(model.welfareList().size(), 2);
  // The second row is w2: 20 + 2 = 22 places, not ended as 2 does not divide by 3, state 1 + 2 % 5
  // = 3, and an exchange because its number is even.
  const auto row = model.welfareList().at(1);
  EXPECT_EQ(row->welfareID(), "w2");
  EXPECT_EQ(row->coverImageUrl(), "http://x/2.png");
  EXPECT_EQ(row->title(), QStringLiteral("福利 2"));
  EXPECT_EQ(row->peopleTotalNumber(), 22);
  EXPECT_EQ(row->currentPeopleNumber(), 2);
  EXPECT_FALSE(row->isEnd());
  EXPECT_EQ(row->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(row->type(), WelfareActivityTypeEnumExchange);
  ASSERT_TRUE(row->welfareActivity());
  // The price is read through the activity the row holds on to.
  EXPECT_EQ(row->welfareActivity()->propPrice(), 5);
  // The row holds its own copy of the counts: the detail writes into it, the activity stays.
  row->setCurrentPeopleNumber(9);
  EXPECT_EQ(row->welfareActivity()->currentPeopleNumber(), 2);
}

TEST_F(WelfaresViewModelPaging, RepeatedItemsAreAppendedAgain) {
  execute(ListRequestDirectionEnumRefresh);
  answer(3, false);
  // Makes the second page carry w1 to w3 once more.
  numbered = 1;
  execute(ListRequestDirectionEnumMore);
  answer(3, true);
  ASSERT_EQ(model.welfareList().size(), 6);
  // Rows are not matched by id: w1 stands at index 0 and again at index 3, and the offset counts
  // the repeats too.
  EXPECT_EQ(model.welfareList().at(3)->welfareID(), "w1");
  EXPECT_EQ(model.offset(), 6);
}

TEST_F(WelfaresViewModelPaging, CancelEndsThePageWithoutChangingTheRows) {
  execute(ListRequestDirectionEnumRefresh);
  answer(4, false);
  execute(ListRequestDirectionEnumMore);
  model.cancelRequestWelfareListCommand().execute(0);
  EXPECT_FALSE(model.requestWelfareListCommand().executing().get());
  // This page would add five rows and set the mark if the cancelled request still listened; rows,
  // offset and mark all stay as the first page left them.
  answer(5, true);
  EXPECT_EQ(model.welfareList().size(), 4);
  EXPECT_EQ(model.offset(), 4);
  EXPECT_FALSE(model.isLastPage());
}

// The detail hands its row back on leaving; a list refreshed meanwhile may no longer hold that row.
TEST_F(WelfaresViewModelPaging, AReturnedRowReplacesOnlyARowThatStillExists) {
  execute(ListRequestDirectionEnumRefresh);
  answer(3, true);
  auto returned = std::make_shared<WelfareViewModel>();
  returned->setWelfareID("back");
  // With three rows, 3 is the first index past the end. A refused index must leave the size alone,
  // so the list is never extended to make the row fit.
  const struct {
    int index;
    bool replaced;
  } cases[] = {{1, true}, {-1, false}, {3, false}, {100, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(model.replaceWelfareViewModelAtIndex(c.index, returned), c.replaced) << c.index;
    EXPECT_EQ(model.welfareList().size(), 3) << c.index;
  }
  EXPECT_EQ(model.welfareList().at(1), returned);
  // Index 0 is valid here, so it is the null row that is refused.
  EXPECT_FALSE(model.replaceWelfareViewModelAtIndex(0, nullptr));
  // Left unanswered on purpose: the rows are emptied at once, so index 1, accepted a moment ago,
  // now has no row to replace.
  execute(ListRequestDirectionEnumRefresh);
  EXPECT_FALSE(model.replaceWelfareViewModelAtIndex(1, returned));
  EXPECT_TRUE(model.welfareList().isEmpty());
}

}  // namespace
