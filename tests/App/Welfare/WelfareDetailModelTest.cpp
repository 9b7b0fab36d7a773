// The welfare detail's view model: the merge of an answer into rows and fold flags by state, the
// readers by row, and the fields it copies.

#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace {

// Feeds answers built in memory into a fresh view model and compares its rows, fold flags and
// copied fields with expected lists, with no server and no screen. A small builder makes each
// answer from a state and a number of posts, and two helpers turn the model's lists into vectors
// that can be compared whole. Rows and flags are parallel lists, so the tests check both after a
// merge. Several tests merge more than one answer into the same model, because the result can
// depend on what an earlier answer left there.
enum : int { B = 0, I = 1, W = 2, R = 3, H = 4, C = 5 };

// The state and the posts are written after the extra fields, so a "state" or "postsList" passed
// in extra is overwritten. Posts are numbered from 1: posts = 2 gives the ids p1 and p2, which
// lets a test tell from the id which element a row returned.
std::shared_ptr<WelfareActivityDetailNetRespondBean> welfareDetailAnswer(qint64 state, int posts, QJsonObject extra = {}) {
  QJsonArray list;
  for (int k = 0; k < posts; ++k) list.append(QJsonObject{{"id", QStringLiteral("p%1").arg(k + 1)}, {"postsType", 3}});
  extra["state"] = state;
  extra["postsList"] = list;
  return makeModel<WelfareActivityDetailNetRespondBean>(extra);
}

std::vector<int> rowsOf(const WelfareDetailViewModel& model) {
  return std::vector<int>(model.cellTypes().begin(), model.cellTypes().end());
}
std::vector<bool> flagsOf(const WelfareDetailViewModel& model) {
  return std::vector<bool>(model.unfoldIndexs().begin(), model.unfoldIndexs().end());
}

// One line of the table: the answers merged beforehand, the answer under test, and the complete
// rows and flags expected afterwards. Both lists have one entry per row, fixed rows first, then
// the posts.
struct MergeCase {
  const char* name;
  std::vector<qint64> earlierStates;  // answers merged before, each with one post
  qint64 state;
  int posts;
  std::vector<int> rows;
  std::vector<bool> flags;
};

// States 1 to 5 each bring their own fixed rows, five for state 1 and four for the others. Any
// other state used here brings none and leaves those already present. Example: state 4 with one
// post and then state 7 with three gives 4 + 3 = 7 rows, so the earlier post's row is gone and
// only the fixed four are kept.
TEST(WelfareDetailModel, EachStateLaysOutItsFixedRowsThenOneRowPerPost) {
  const MergeCase cases[] = {
      {"ended with two posts", {}, 1, 2, {B, I, W, R, H, C, C}, {true, false, true, false, true, true, true}},
      {"awaiting the draw", {}, 2, 1, {B, I, R, H, C}, {true, true, false, true, true}},
      {"taken part", {}, 3, 0, {B, I, R, H}, {true, true, false, true}},
      {"open without posts", {}, 4, 0, {B, I, R, H}, {true, true, true, true}},
      {"not eligible", {}, 5, 2, {B, I, R, H, C, C}, {true, true, true, true, true, true}},
      {"a first unknown state has only the posts", {}, 0, 2, {C, C}, {true, true}},
      {"an unknown state keeps the fixed rows before", {4}, 7, 3, {B, I, R, H, C, C, C}, {true, true, true, true, true, true, true}},
      {"an unknown state after an ended one", {1}, 0, 0, {B, I, W, R, H}, {true, false, true, false, true}},
      {"a known state replaces the rows", {1, 0}, 3, 1, {B, I, R, H, C}, {true, true, false, true, true}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = std::make_shared<WelfareDetailViewModel>();
    // Each earlier answer carries one post, so a merge that appended posts instead of replacing
    // them would show up as a surplus row.
    for (qint64 earlier : c.earlierStates) model->transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(earlier, 1));
    model->transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(c.state, c.posts));
    EXPECT_EQ(model->state(), c.state);
    EXPECT_EQ(rowsOf(*model), c.rows);
    EXPECT_EQ(flagsOf(*model), c.flags);
    EXPECT_EQ(model->postsList().size(), c.posts);
    EXPECT_EQ(model->hasPostRows(), c.posts > 0);
    // The post in row r is element r - (fixed rows) of the posts.
    for (int k = 0; k < c.posts; ++k) {
      // The number of fixed rows is read from the model because it varies: p1 is at row 5 for
      // state 1, at row 4 for state 4, and at row 0 when a first unknown state left no fixed rows.
      const auto posts = model->postsAtRow(model->configurationCell().size() + k);
      ASSERT_TRUE(posts);
      EXPECT_EQ(posts->postsId(), QStringLiteral("p%1").arg(k + 1));
    }
  }
}

// The flags of the fixed rows survive an unknown state (a fold the user made included), and the
// posts' flags are made anew, so rows and flags never drift apart over repeated answers.
TEST(WelfareDetailModel, AnUnknownStateKeepsTheFixedFlagsAndRebuildsThePostFlags) {
  // State 4 with three posts gives rows 0 to 3 fixed and 4 to 6 for posts, all unfolded. The two
  // toggles therefore turn one flag of each kind to false, and the later merges must treat them
  // differently.
  WelfareDetailViewModel model;
  model.transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(4, 3));
  ASSERT_TRUE(model.toggleUnfoldAtRow(2));  // the rule folded by the user
  ASSERT_TRUE(model.toggleUnfoldAtRow(5));  // a post's flag
  // The counts go down, up, to none and up again. Row 5 is a post's row when there are 4 or 2
  // posts, so its flag, turned off above, has to be true again there, while row 2 stays folded in
  // every round.
  for (int posts : {1, 4, 0, 2}) {
    SCOPED_TRACE(posts);
    model.transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(9, posts));
    // A fatal check, since the reads by row below mean nothing once the two lists differ in
    // length.
    ASSERT_EQ(model.unfoldIndexs().size(), model.cellTypes().size());
    EXPECT_EQ(model.cellTypes().size(), 4 + posts);
    EXPECT_FALSE(model.isUnfoldAtRow(2));
    for (int k = 0; k < posts; ++k) EXPECT_TRUE(model.isUnfoldAtRow(4 + k));
  }
  // A known state resets every flag.
  model.transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(4, 1));
  // Row 2 was still folded after four unknown answers; state 4 is known, so its default flags come
  // back and the user's fold is lost.
  EXPECT_EQ(flagsOf(model), (std::vector<bool>{true, true, true, true, true}));
}

// A model without any answer has no rows, so row 0 is already outside. False from isUnfoldAtRow
// can mean either folded or no such row; cellTypeAtRow tells the two apart with -1.
TEST(WelfareDetailModel, ReadersByRowAnswerNothingOutsideTheRows) {
  WelfareDetailViewModel model;
  EXPECT_EQ(model.cellTypeAtRow(0), -1);
  EXPECT_FALSE(model.isUnfoldAtRow(0));
  EXPECT_FALSE(model.toggleUnfoldAtRow(0));
  EXPECT_EQ(model.postsAtRow(0), nullptr);
  model.transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(1, 1));
  // State 1 with one post has rows 0 to 5, so 6 is the first row past the end and -1 the last one
  // before the start.
  for (qsizetype row : {qsizetype(-1), qsizetype(6), qsizetype(100)}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(model.cellTypeAtRow(row), -1);
    EXPECT_FALSE(model.isUnfoldAtRow(row));
    EXPECT_FALSE(model.toggleUnfoldAtRow(row));
    EXPECT_EQ(model.postsAtRow(row), nullptr);
  }
  // Only comment rows have a post.
  EXPECT_EQ(model.postsAtRow(0), nullptr);
  // Five fixed rows come first in state 1, so row 5 is element 5 - 5 = 0 of the posts.
  EXPECT_NE(model.postsAtRow(5), nullptr);
  // The result says that a row was there to toggle, not what its flag became: here the flag goes
  // from false to true, and in the test above true came back for a flag going to false.
  EXPECT_TRUE(model.toggleUnfoldAtRow(1));
  EXPECT_TRUE(model.isUnfoldAtRow(1));
}

TEST(WelfareDetailModel, CopiesTheFieldsOfTheAnswer) {
  WelfareDetailViewModel model;
  EXPECT_TRUE(model.winners().isEmpty());
  model.transformViewModelFromWelfareActivityDetailNetRespondBean(welfareDetailAnswer(
      3, 0,
      QJsonObject{{"bannerList", QJsonArray{"a.png", "b.png"}}, {"title", "抽奖"}, {"price", 10}, {"limitation", "LV1"},
                  {"peopleTotalNumber", 10}, {"currentPeopleNumber", 7}, {"rule", "规则"}, {"topicId", "5"},
                  {"topicName", "应援打卡"}, {"topicType", 2}, {"lotteryTime", 1500000000999LL}, {"shareUrl", "http://s/w"}}));
  EXPECT_EQ(model.bannerList(), (QStringList{"a.png", "b.png"}));
  EXPECT_EQ(model.title(), "抽奖");
  EXPECT_EQ(model.price(), 10);
  EXPECT_EQ(model.limitation(), "LV1");
  EXPECT_EQ(model.peopleTotalNumber(), 10);
  EXPECT_EQ(model.currentPeopleNumber(), 7);
  EXPECT_EQ(model.rule(), "规则");
  EXPECT_EQ(model.topicId(), "5");
  EXPECT_EQ(model.topicName(), "应援打卡");
  EXPECT_EQ(model.topicType(), 2);
  // The 999 ms are dropped, not rounded: 1500000000999 / 1000 gives 1500000000, where rounding
  // would give 1500000001.
  EXPECT_EQ(model.lotteryTime(), 1500000000);  // milliseconds to whole seconds
  EXPECT_EQ(model.shareUrl(), "http://s/w");
  EXPECT_TRUE(model.winners().isEmpty());
  // The participation sheet reads the same object.
  const IWelfareConfirmViewModel& sheet = model;
  EXPECT_EQ(sheet.title(), "抽奖");
  EXPECT_EQ(sheet.price(), 10);
  // A null answer changes nothing.
  model.transformViewModelFromWelfareActivityDetailNetRespondBean(nullptr);
  // State 3 is the one merged above, so the null answer was ignored and did not reset the model.
  EXPECT_EQ(model.state(), 3);
}

}  // namespace
