// The welfare detail's cells standing alone: the banner's pages, the info row's texts and bar, the
// winners with their inner list, the rule's fold, the discussion heading and a discussion post.

#include "App/Welfare/WelfareBannerTableViewCell.h"
#include "App/Welfare/WelfareCommentHeadTableViewCell.h"
#include "App/Welfare/WelfareCommentTableViewCell.h"
#include "App/Welfare/WelfareInfoTableViewCell.h"
#include "App/Welfare/WelfareRuleTableViewCell.h"
#include "App/Welfare/WelfareWinnerTableViewCell.h"
#include "App/Welfare/WelfareWinnersTableViewCell.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

// Builds the view model by way of the response bean, so a test states only the JSON fields it
// cares about. An answer without a state gets 4, which leaves the banner unveiled; a state given
// by the caller is kept. The answer is taken by value, so filling in the default never touches the
// caller's object.
std::shared_ptr<WelfareDetailViewModel> welfareCellsModel(QJsonObject answer) {
  auto model = std::make_shared<WelfareDetailViewModel>();
  if (!answer.contains("state")) answer["state"] = 4;
  model->transformViewModelFromWelfareActivityDetailNetRespondBean(makeModel<WelfareActivityDetailNetRespondBean>(answer));
  return model;
}

// Ids and nicknames carry the index, so a test can tell which winner landed in which row: a count
// of 2 gives u0 and u1. A count of 0 gives an empty array, not a missing field.
QJsonArray welfareCellsWinners(int count) {
  QJsonArray winners;
  for (int k = 0; k < count; ++k)
    winners.append(QJsonObject{{"id", QStringLiteral("u%1").arg(k)}, {"nickname", QStringLiteral("澜星%1").arg(k)}});
  return winners;
}

// Loads the named image again and compares the image contents, since the view is asked for its
// image and not for a name.
bool showsImageNamed(const ImageView* view, const char* name) {
  return view->image() == Image::imageNamed(QString::fromLatin1(name)).toImage();
}

TEST(WelfareDetailCells, TheBannerHasOnePagePerPictureEveryTime) {
  const int width = DeviceProfile::current().screenWidth();
  // The dots are expected only when there is something to page through, so both no picture and a
  // single one hide them.
  const struct {
    const char* name;
    int pictures;
    bool dotsHidden;
  } cases[] = {{"no pictures", 0, true}, {"one picture", 1, true}, {"three pictures", 3, false}};
  // One cell serves all the cases, so pages left over from an earlier case would show up in the
  // later counts.
  WelfareBannerTableViewCell cell;
  // The size is set before any model because the content width is checked as cell width times
  // pictures: three pictures in a 375 wide cell make 1125.
  cell.resize(width, WelfareBannerTableViewCell::kHeight);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QJsonArray pictures;
    for (int k = 0; k < c.pictures; ++k) pictures.append(QStringLiteral("http://127.0.0.1:1/b%1.png").arg(k));
    // Set twice, as a reload does: still one page per picture.
    for (int again = 0; again < 2; ++again) cell.setViewModel(welfareCellsModel({{"bannerList", pictures}}));
    EXPECT_EQ(cell.images().size(), c.pictures);
    // findChildren searches the whole subtree, and a view merely queued with deleteLater would
    // still be found. Old pages must therefore be really gone by the time setViewModel returns.
    EXPECT_EQ(cell.bannerContentScrollView()->findChildren<ImageView*>().size(), c.pictures);
    EXPECT_EQ(cell.viewWidthLayout(), qreal(width) * c.pictures);
    EXPECT_EQ(cell.pageControl()->isHidden(), c.dotsHidden);
    EXPECT_EQ(cell.pageControl()->numberOfPages(), c.pictures);
    EXPECT_EQ(cell.pageControl()->currentPage(), 0);
  }
  // Stopping on the third page shows page index 2.
  cell.bannerScrollView()->setContentOffset(QPointF(2.0 * cell.bannerScrollView()->width(), 0));
  // The test moves the offset in code and then calls the delegate method itself, as the end of a
  // swipe would. It relies on the loop's last case having left three pages: an offset of two
  // widths gives index 2.
  cell.scrollViewDidEndDecelerating(cell.bannerScrollView());
  EXPECT_EQ(cell.pageControl()->currentPage(), 2);
}

TEST(WelfareDetailCells, TheBannerVeilsAnEndedActivityOnly) {
  WelfareBannerTableViewCell cell;
  for (int state : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(state);
    cell.setViewModel(welfareCellsModel({{"state", state}}));
    EXPECT_EQ(cell.endView()->isHidden(), state != 1);
  }
  // A null model changes nothing.
  cell.setViewModel(welfareCellsModel({{"state", 1}}));
  // The cell is first put in the ended state, so a null model that reset the veil would be
  // noticed.
  cell.setViewModel(nullptr);
  EXPECT_FALSE(cell.endView()->isHidden());
}

TEST(WelfareDetailCells, TheInfoRowShowsTheCountsAndABarThatStaysWithinItsTrack) {
  const qreal length = DeviceProfile::current().screenWidth() - 30.0;
  // The bar's share is held between 0 and 1, while the surplus is the plain difference and may go
  // negative. With 15 taken of 10 the bar is full and the text reads -5; with -3 taken of 10 the
  // bar is empty and the text reads 13. A total of zero or less gives an empty bar.
  const struct {
    const char* name;
    qint64 total;
    qint64 current;
    qreal progress;
    const char* surplus;
  } cases[] = {
      {"four of ten", 10, 4, 0.4, "6"},       {"every place taken", 10, 10, 1, "0"},
      {"no places at all", 0, 0, 0, "0"},     {"a total below zero", -1, 3, 0, "-4"},
      {"more taken than there are", 10, 15, 1, "-5"}, {"a count below zero", 10, -3, 0, "13"},
  };
  WelfareInfoTableViewCell cell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cell.setViewModel(welfareCellsModel(
        {{"title", "签名写真集抽奖"}, {"price", 10}, {"limitation", "等级达到 LV1"}, {"peopleTotalNumber", c.total}, {"currentPeopleNumber", c.current}}));
    EXPECT_EQ(cell.titileLabel()->text(), "签名写真集抽奖");
    EXPECT_EQ(cell.priceLabel()->text(), "10");
    EXPECT_EQ(cell.limitationLabel()->text(), "参与条件: 等级达到 LV1");
    EXPECT_EQ(cell.peopleTotalLabel()->text(), QStringLiteral("仅限%1人参与").arg(c.total));
    EXPECT_EQ(cell.peopleSurplusLabel()->text(), QString::fromUtf8(c.surplus));
    // The left edge value is the unfilled part of the track. On a 375 wide screen the track is
    // 345, so four of ten leaves 207 unfilled and a gradient 138 wide.
    EXPECT_NEAR(cell.viewToLeftEdgeLayout(), (1 - c.progress) * length, 0.01);
    EXPECT_EQ(cell.gradientLayer()->width(), qRound(c.progress * length));
  }
  // The share is divided in single precision and then widened. A division in double would give a
  // slightly different third and fail this exact comparison.
  EXPECT_EQ(WelfareInfoTableViewCell::progressOf(1, 3), qreal(float(1) / float(3)));
}

TEST(WelfareDetailCells, FoldSignsAndLowerPartsFollowTheFlag) {
  WelfareInfoTableViewCell info;
  WelfareRuleTableViewCell rule;
  rule.setViewModel(welfareCellsModel({{"rule", "每人限一次"}}));
  EXPECT_EQ(rule.contentLabel()->text(), "每人限一次");
  // Going back to true after false checks that folding can be undone on the same cells.
  for (bool unfold : {true, false, true}) {
    SCOPED_TRACE(unfold);
    info.setIsUnfold(unfold);
    rule.setIsUnfold(unfold);
    const char* sign = unfold ? "wefare_unfold.png" : "welfare_shrink.png";
    EXPECT_TRUE(showsImageNamed(info.unfoldAndshrinkSignImageView(), sign));
    EXPECT_TRUE(showsImageNamed(rule.unfoldAndshrinkSignImageView(), sign));
    EXPECT_EQ(info.unfoldView()->isHidden(), !unfold);
    EXPECT_EQ(rule.contentLabel()->isHidden(), !unfold);
  }
  int taps = 0;
  info.tapAction();  // no block: nothing
  rule.tapAction();
  info.setTapActionBlock([&taps] { ++taps; });
  // The two blocks add different amounts, so the sum of 11 shows that each ran exactly once; a
  // swapped or repeated call would mostly give another total.
  rule.setTapActionBlock([&taps] { taps += 10; });
  info.tapAction();
  rule.tapAction();
  EXPECT_EQ(taps, 11);
  // Unlike the banner, which keeps what it shows, the rule cell clears its text on a null model.
  rule.setViewModel(nullptr);
  EXPECT_EQ(rule.contentLabel()->text(), "");
}

TEST(WelfareDetailCells, TheWinnersListFollowsEveryModelItIsGiven) {
  // The order matters: the count shrinks, reaches zero and grows again on one cell, so stale rows
  // or icons would show. One winner gets the single icon, two or more get the other, and none
  // hides both.
  const struct {
    const char* name;
    int winners;
    bool once;
    bool more;
  } cases[] = {{"three winners", 3, false, true}, {"then one", 1, true, false}, {"then none", 0, false, false}, {"then two", 2, false, true}};
  WelfareWinnersTableViewCell cell;
  cell.resize(375, 300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The draw time is in milliseconds since the epoch and falls at 02:40 UTC, which is 10:40 at
    // UTC+8. A zone more than 2 hours 40 minutes behind UTC would show the day before.
    cell.setViewModel(welfareCellsModel({{"state", 1}, {"winners", welfareCellsWinners(c.winners)}, {"lotteryTime", 1500000000000LL}}));
    EXPECT_EQ(cell.onceWinnerIconImageView()->isHidden(), !c.once);
    EXPECT_EQ(cell.moreWinnersIconImageView()->isHidden(), !c.more);
    // The inner list reloaded: as many rows as this model's winners, not the model's before.
    ASSERT_EQ(cell.tableView()->numberOfRowsInSection(0), c.winners);
    for (int k = 0; k < c.winners; ++k) {
      EXPECT_EQ(cell.tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(k, 0)).height(), 58);
      // Asked for here, not by the table: the row is the test's to free.
      std::unique_ptr<WelfareWinnerTableViewCell> row(static_cast<WelfareWinnerTableViewCell*>(
          cell.tableViewCellForRowAtIndexPath(cell.tableView(), IndexPath::indexPathForRow(k, 0))));
      // The assertion ends the test here if no row came back, before the labels are read through a
      // null pointer.
      ASSERT_TRUE(row);
      EXPECT_EQ(row->nicknameLabel()->text(), QStringLiteral("澜星%1").arg(k));
      // Every row shows the same day of the draw, in the device's time zone (the tests' is UTC+8).
      EXPECT_EQ(row->timeLabel()->text(), "2017-07-14");
    }
    // Each row takes 58 and a fixed 40 is added: three winners need 214, and an empty list still
    // needs 40.
    EXPECT_EQ(WelfareWinnersTableViewCell::heightForWinners(c.winners), 58.0 * c.winners + 40);
  }
}

TEST(WelfareDetailCells, TheDiscussionHeadingShowsItsLineOnlyOverPosts) {
  WelfareCommentHeadTableViewCell head;
  int discussed = 0;
  head.setDiscussActionBlock([&discussed] { ++discussed; });
  // The last false checks that the line is hidden again once it has been shown.
  for (bool hasData : {false, true, false}) {
    head.setHasData(hasData);
    EXPECT_EQ(head.lineView()->isHidden(), !hasData);
  }
  // The event goes through the button, so the link from the button to the block is tested as well
  // as the block.
  head.discussButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(discussed, 1);
}

// Each picture gets a small and a medium address, and the publisher is fixed. Only the number of
// pictures and the text vary, which are the two things the layout cases depend on.
std::shared_ptr<Posts> welfareCellsPost(int pictures, const QString& content) {
  QJsonArray albums;
  for (int k = 0; k < pictures; ++k)
    albums.append(QJsonObject{{"smallImageUrl", QStringLiteral("http://127.0.0.1:1/s%1.png").arg(k)},
                              {"mediumImageUrl", QStringLiteral("http://127.0.0.1:1/m%1.png").arg(k)}});
  return makeModel<Posts>(QJsonObject{{"id", "p"}, {"postsType", 4}, {"content", content}, {"imageAlbumList", albums},
                                      {"publisher", QJsonObject{{"id", "u"}, {"nickname", "晚风"}, {"level", 2}}}});
}

TEST(WelfareDetailCells, APostLaysItsPicturesOutByTheirNumber) {
  // Empty text takes no gap. A single picture uses the image view, 231 high, with a gap of 9 after
  // text or 13 without it. From two pictures on, the image view's values drop to 0 and the grid
  // takes over at 170 high.
  const struct {
    const char* name;
    int pictures;
    const char* content;
    qreal contentSpace, imageSpace, imageHeight, gridSpace, gridHeight;
    bool badge;
  } cases[] = {
      {"no picture, no text", 0, "", 0, 0, 0, 0, 0, false},
      {"one picture, no text", 1, "", 0, 13, 231, 0, 0, false},
      {"one picture with text", 1, "应援", 13, 9, 231, 0, 0, false},
      {"two pictures", 2, "应援", 13, 0, 0, 8, 170, false},
      {"five pictures", 5, "应援", 13, 0, 0, 8, 170, true},
  };
  // The cell is reused from case to case, so each post must also reset what it does not use: going
  // from one picture to two has to bring the image height from 231 back to 0.
  WelfareCommentTableViewCell cell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cell.setPosts(welfareCellsPost(c.pictures, QString::fromUtf8(c.content)));
    EXPECT_EQ(cell.contentSpaceLayout(), c.contentSpace);
    EXPECT_EQ(cell.imageViewSpaceLayout(), c.imageSpace);
    EXPECT_EQ(cell.imageViewHeightLayout(), c.imageHeight);
    EXPECT_EQ(cell.collectionSpaceLayout(), c.gridSpace);
    EXPECT_EQ(cell.collectionHeightLayout(), c.gridHeight);
    EXPECT_EQ(!cell.pictureNumBGView()->isHidden(), c.badge);
    // The number is filled in even while its badge is hidden, so a post without pictures holds
    // "0".
    EXPECT_EQ(cell.pictureNum()->text(), QString::number(c.pictures));
    EXPECT_EQ(cell.nicknameLable()->text(), "晚风");
  }
  // The last post drops its separating line and has 16 below the grid instead of 26. Running false
  // second checks that a reused cell gets both back.
  for (bool last : {true, false}) {
    cell.setIsLast(last);
    EXPECT_EQ(cell.lineView()->isHidden(), last);
    EXPECT_EQ(cell.collectionToBottomSpaceLayout(), last ? 16 : 26);
  }
}

}  // namespace
