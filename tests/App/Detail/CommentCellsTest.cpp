// The comment thread's cells: who sees the reply button, "我", the star's colour and badge, the reply
// block, the gestures' rules, the tipper strip at every count, the no-comments row, and a look.

#include "App/Detail/CommentBottomEnum.h"
#include "App/Detail/CommentsHeadTableViewCell.h"
#include "App/Detail/CommentsNoneTableViewCell.h"
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "support/TestUsers/TestUser.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QVBoxLayout>

namespace {

// Feeds users, posts and comments into the thread's cells and checks what they show and which
// actions they offer. The free functions build the models; the fixture adds cells, sets the
// logged-in user and stacks the rows. A comment cell's look depends on the user in LoginManager,
// the post and the row, so the tests log in and set the post first and the row last. Avatars go
// through a fake loader that records the requests, which lets a test check the addresses asked for
// or answer them with plain colours.
std::shared_ptr<LoginNetRespondBean> commentUser(const QString& id, const QString& nickname, qint64 level = 2) {
  auto user = testUser(id, nickname, level);
  user->setUserIcon(QStringLiteral("http://img.example.test/avatar/%1.png").arg(id));
  return user;
}

// These three users are shared by the tests in this file, so a test must not change them. The
// levels matter: the author's 4 is what leads to "honorary_title_icon_4.png" in the badge test.
const auto kAuthor = commentUser(QStringLiteral("201"), QStringLiteral("晚风"), 4);
const auto kFan = commentUser(QStringLiteral("202"), QStringLiteral("小星星"), 3);
// The star is known by this id and not by the level: with level 8 the badge test still expects the
// star's own badge.
const auto kStar = commentUser(AppLayerConstant::STAR_ID_OF_MXY(), QStringLiteral("穆星遥"), 8);

// The post carries no tip information; tests about tippers add it themselves, and one test uses
// the lack of it as a case of its own.
std::shared_ptr<Posts> postBy(const std::shared_ptr<LoginNetRespondBean>& author) {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(QStringLiteral("f1"));
  posts->setPostsType(PostsTypeEnumFans);
  posts->setPublisher(author);
  return posts;
}

// The comment's id comes from its writer, "c-202" for the fan, so two rows by the same user share
// an id. An empty reply stands for a comment that hasn't been answered.
std::shared_ptr<CommentViewModel> commentRow(const std::shared_ptr<LoginNetRespondBean>& by, const QString& text,
                                             const QString& reply = QString()) {
  auto comment = std::make_shared<Comment>();
  comment->setCommentId(QStringLiteral("c-%1").arg(by->userId()));
  comment->setTime(1449000000000);
  comment->setContent(text);
  comment->setPublisher(by);
  comment->setLandlordReply(reply);
  return CommentViewModel::fromComment(comment);
}

QImage solid(const QColor& colour) {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

// Cells on a host screen, the user logged in as the test says, pictures answered when it says.
struct CommentCells : testing::Test {
  // The fake loader is registered before a test can add a cell, so the avatars' requests reach it
  // from the first row on.
  CommentCells() {
    ImageLoaderRegistry::setDefault(loader);
    screen.window().setRootViewController(host);
  }
  // Pending work runs while the fake loader is still registered, so a late picture request can't
  // meet an empty registry; the default is cleared last because the registry would otherwise carry
  // this test's loader into the next.
  ~CommentCells() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    ImageLoaderRegistry::setDefault(nullptr);
  }
  // The order of the calls is the order of the rows on screen, since settle() stacks the cells as
  // they were appended. The list only refers to the cells.
  template <class Cell>
  Cell* addCell() {
    auto* cell = new Cell(host->view());
    cells.append(cell);
    return cell;
  }
  // A null user stands for nobody logged in. Cells already filled are not touched here; the tests
  // set the row again after a change of user.
  void logIn(std::shared_ptr<LoginNetRespondBean> user) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(std::move(user));
  }
  // Stacks the rows under the status strip, each as tall as it measures at the screen's width, as
  // the detail table sizes them.
  void settle() {
    // The first row starts below the 20 points of the status strip.
    int top = 20;
    for (QWidget* cell : cells) {
      // A cell whose height depends on its width is measured at 375, and others give their size
      // hint. Text and replies change the height, so a test that presses on a part calls settle()
      // again after setting a new row.
      const int height = cell->hasHeightForWidth() ? cell->heightForWidth(375) : cell->sizeHint().height();
      cell->setGeometry(0, top, 375, height);
      cell->show();
      top += height;
    }
    screen.advance(50);
  }

  // Declared first and therefore destroyed last, so the fresh login session outlasts the screen
  // and the cells on it.
  ScopedFreshSingleton<LoginManager> session;
  ScreenFixture screen;
  ViewController* host = new ViewController;
  QList<QWidget*> cells;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
};

TEST_F(CommentCells, ReplyButtonAndNicknameFollowWhoIsLookingAtWhosePost) {
  // The button shows only when three things hold together: the user wrote the post, the comment is
  // someone else's, and it has no reply yet. The cases break them one at a time. The nickname
  // follows a separate rule: "我" when the commenter is the user, whoever wrote the post.
  const struct {
    const char* what;
    std::shared_ptr<LoginNetRespondBean> user;
    std::shared_ptr<LoginNetRespondBean> commenter;
    QString reply;
    bool replyShown;
    QString nickname;
  } cases[] = {
      {"author on a fan's comment", kAuthor, kFan, QString(), true, QStringLiteral("小星星")},
      {"author on the star's comment", kAuthor, kStar, QString(), true, QStringLiteral("穆星遥")},
      {"author once a reply exists", kAuthor, kFan, QStringLiteral("谢谢"), false, QStringLiteral("小星星")},
      {"author on own comment", kAuthor, kAuthor, QString(), false, QStringLiteral("我")},
      {"a fan on another's comment", kFan, kStar, QString(), false, QStringLiteral("穆星遥")},
      {"a fan on own comment", kFan, kFan, QString(), false, QStringLiteral("我")},
      {"nobody logged in", nullptr, kFan, QString(), false, QStringLiteral("小星星")},
  };
  // A single cell serves all the cases, as a reused table row would, so each case also proves that
  // the button and name left by the one before are undone.
  auto* cell = addCell<CommentsTableViewCell>();
  settle();
  for (const auto& c : cases) {
    // The user and the post are set before the row, because the row is what makes the cell work
    // out its button and nickname.
    logIn(c.user);
    cell->setPosts(postBy(kAuthor));
    cell->setCommentViewModel(commentRow(c.commenter, QStringLiteral("好看"), c.reply));
    EXPECT_EQ(cell->replyButton()->isHidden(), !c.replyShown) << c.what;
    EXPECT_EQ(cell->nickNameLabel()->text(), c.nickname) << c.what;
  }
  // A comment just sent by the author is the author's own: no reply button.
  logIn(kAuthor);
  cell->setCommentViewModel(CommentViewModel::sentComment(QStringLiteral("new"), kAuthor, QStringLiteral("刚写的"),
                                                          QDateTime::currentDateTime()));
  EXPECT_TRUE(cell->replyButton()->isHidden());
  EXPECT_EQ(cell->nickNameLabel()->text(), QStringLiteral("我"));
}

TEST_F(CommentCells, TheStarIsBlueWithTheStarBadgeAFanWearsTheBadgeOfTheLevel) {
  auto* cell = addCell<CommentsTableViewCell>();
  settle();
  logIn(kFan);
  cell->setPosts(postBy(kAuthor));
  cell->setCommentViewModel(commentRow(kStar, QStringLiteral("谢谢大家")));
  EXPECT_EQ(cell->nickNameLabel()->textColor(), QColor(0x42, 0xB8, 0xFF));
  EXPECT_EQ(cell->honoraryTitleImageName(), QStringLiteral("honorary_icon_of_star.png"));
  // The picture itself is compared as well as its name, so a right name with a wrong or stale
  // image fails.
  EXPECT_EQ(cell->honoraryTitleImageView()->image(), Image::imageNamed(QStringLiteral("honorary_icon_of_star.png")).toImage());
  cell->setCommentViewModel(commentRow(kAuthor, QStringLiteral("沙发")));
  EXPECT_EQ(cell->nickNameLabel()->textColor(), QColor(0x34, 0x34, 0x34));
  EXPECT_EQ(cell->honoraryTitleImageName(), QStringLiteral("honorary_title_icon_4.png"));
  EXPECT_EQ(cell->contentLable()->text(), QStringLiteral("沙发"));
  EXPECT_FALSE(cell->timeLabel()->text().isEmpty());
  // Guards against a missing time being written into the text as the word "null".
  EXPECT_FALSE(cell->timeLabel()->text().contains(QStringLiteral("null")));
}

TEST_F(CommentCells, TheReplyBlockTakesItsRoomOnlyWithAReply) {
  auto* cell = addCell<CommentsTableViewCell>();
  settle();
  logIn(kFan);
  cell->setPosts(postBy(kAuthor));
  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("前排"), QStringLiteral("欢迎")));
  // The name in front of the reply is the post's author, "晚风", not the fan who wrote the comment:
  // only the author can reply, so the cell takes the name from the post.
  EXPECT_EQ(cell->replyLable()->text(), QStringLiteral("晚风: 欢迎"));
  EXPECT_FALSE(cell->replyLineView()->isHidden());
  EXPECT_EQ(cell->replySpaceLayoutConstraint()->constant(), 30);
  EXPECT_EQ(cell->replayToBottomLayoutConstraint()->constant(), 15);
  const int withReply = cell->heightForWidth(375);

  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("前排")));
  EXPECT_TRUE(cell->replyLable()->text().isEmpty());
  EXPECT_TRUE(cell->replyLineView()->isHidden());
  EXPECT_EQ(cell->replySpaceLayoutConstraint()->constant(), 15);
  EXPECT_EQ(cell->replayToBottomLayoutConstraint()->constant(), 0);
  // Going without a reply saves 30 - 15 = 15 points above and 15 - 0 = 15 below. The row must
  // shrink by more than these 30, since the line of reply text goes too.
  EXPECT_LT(cell->heightForWidth(375), withReply - 15 - 15);

  // A reply given later (the shared comment changes in place) shows at the next set; nil keeps the row.
  const auto row = commentRow(kFan, QStringLiteral("前排"));
  cell->setCommentViewModel(row);
  row->comment()->setLandlordReply(QStringLiteral("来了"));
  // The same pointer is set again after its comment has changed, so the cell must not skip a row
  // merely because it already holds it.
  cell->setCommentViewModel(row);
  EXPECT_EQ(cell->replyLable()->text(), QStringLiteral("晚风: 来了"));
  // Null is ignored: both the row held and the text shown stay as they were.
  cell->setCommentViewModel(nullptr);
  EXPECT_EQ(cell->commentViewModel(), row);
  EXPECT_EQ(cell->replyLable()->text(), QStringLiteral("晚风: 来了"));
}

// Most rows have neither a reply nor a reply button: such a row makes none of the reply's parts
// (every row is made, shown and laid out on opening a post); the first row that needs them makes
// them, shown in place, and later rows without a reply hide them again.
TEST_F(CommentCells, TheReplysPartsAreMadeByTheFirstRowThatShowsOne) {
  auto* cell = addCell<CommentsTableViewCell>();
  settle();
  logIn(kFan);
  cell->setPosts(postBy(kAuthor));
  // Counts the buttons in the cell together with the labels named "replyLable", so 0 means nothing
  // was made and 2 means one of each. The count relies on the cell having no other Button.
  const auto replyParts = [cell] { return cell->findChildren<Button*>().size() + cell->findChildren<Label*>("replyLable").size(); };
  cell->setCommentViewModel(commentRow(kStar, QStringLiteral("谢谢大家")));
  EXPECT_EQ(replyParts(), 0) << "a fan's view of a comment without a reply";

  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("前排"), QStringLiteral("欢迎")));
  // Both parts are made at once, although the fan looking on may not use the button.
  EXPECT_EQ(replyParts(), 2);
  // The new parts need a layout pass before their visibility and positions can be checked.
  settle();
  EXPECT_TRUE(cell->replyLable()->isVisible());
  EXPECT_TRUE(cell->replyLineView()->isVisible());
  EXPECT_EQ(cell->replyLable()->geometry().top(), cell->replyLineView()->geometry().top() + 15);

  cell->setCommentViewModel(commentRow(kStar, QStringLiteral("谢谢大家")));
  // Still 2 after a row without a reply: the parts are kept and hidden, neither destroyed nor made
  // a second time.
  EXPECT_EQ(replyParts(), 2) << "made once";
  EXPECT_TRUE(cell->replyLineView()->isHidden());
  EXPECT_TRUE(cell->replyLable()->text().isEmpty());
}

TEST_F(CommentCells, GesturesAskOnlyWhoMayActAndCarryTheRow) {
  auto* cell = addCell<CommentsTableViewCell>();
  settle();
  // The blocks write into one list, so comparing it whole checks the order and also that no other
  // block was called.
  QStringList heard;
  cell->setDeleteActionBlock([&](const std::shared_ptr<CommentViewModel>& row) { heard << "delete " + row->content(); });
  cell->setDeleteReplyActionBlock([&](const std::shared_ptr<CommentViewModel>& row) { heard << "delete reply " + row->content(); });
  cell->setCommentReplyActionBlock([&](const std::shared_ptr<CommentViewModel>& row) { heard << "reply " + row->content(); });
  cell->setTapAvatarImageActionBlock([&](const std::shared_ptr<CommentViewModel>& row) { heard << "avatar " + row->content(); });
  // Held for 900 ms of the screen's clock, which counts as a long press; the advance after the
  // release lets the gesture finish.
  const auto longPress = [&](QWidget* label) {
    screen.press(label, QPoint(5, 5));
    screen.advance(900);
    screen.release(label, QPoint(5, 5));
    screen.advance(50);
  };

  // A fan on own comment with the author's reply: may delete the comment, not the reply.
  logIn(kFan);
  cell->setPosts(postBy(kAuthor));
  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("我的"), QStringLiteral("好的")));
  settle();
  longPress(cell->contentLable());
  longPress(cell->replyLable());
  screen.tap(cell->iconImageView(), QPoint(10, 10));
  screen.advance(400);
  // The long press on the reply leaves no entry, because the reply belongs to the post's author.
  EXPECT_EQ(heard, (QStringList{"delete 我的", "avatar 我的"}));

  // The author on the fan's comment: deletes the reply, replies; a short press asks nothing.
  heard.clear();
  logIn(kAuthor);
  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("粉丝的"), QStringLiteral("好的")));
  settle();
  longPress(cell->contentLable());
  longPress(cell->replyLable());
  // A comment that has been answered offers no reply button, so an unanswered row is needed to try
  // it.
  cell->setCommentViewModel(commentRow(kFan, QStringLiteral("没回复的")));
  settle();
  ASSERT_FALSE(cell->replyButton()->isHidden());
  screen.tap(cell->replyButton(), QPoint(10, 10));
  screen.press(cell->contentLable(), QPoint(5, 5));
  screen.advance(300);
  screen.release(cell->contentLable(), QPoint(5, 5));
  // The author's long press on the fan's comment adds nothing: writing the post doesn't give the
  // right to delete other people's comments through this gesture.
  EXPECT_EQ(heard, (QStringList{"delete reply 粉丝的", "reply 没回复的"}));

  // Without blocks the gestures do nothing.
  auto* bare = addCell<CommentsTableViewCell>();
  bare->setPosts(postBy(kAuthor));
  // The author is still logged in and the row has no reply, so the button is there to be tapped.
  bare->setCommentViewModel(commentRow(kFan, QStringLiteral("x")));
  settle();
  screen.tap(bare->replyButton(), QPoint(10, 10));
}

TEST_F(CommentCells, TheTipperStripAtEveryCount) {
  auto* cell = addCell<CommentsHeadTableViewCell>();
  settle();
  // With 1 to 6 tippers the left edge is 27 + 33 × count: 60 for one, 126 for three, 225 for six.
  // Nobody gives 15, and from seven on it stays at 225 while the label appears. The label gives
  // the whole number of tippers, "+7" for seven, not how many are left over after six avatars.
  const struct {
    int tippers;
    qreal countLeft;
    bool countShown;
    QString countText;
  } cases[] = {
      {0, 15, false, QString()},          {1, 60, false, QString()},          {2, 93, false, QString()},
      {3, 126, false, QString()},         {4, 159, false, QString()},         {5, 192, false, QString()},
      {6, 225, false, QString()},         {7, 225, true, QStringLiteral("+7")}, {9, 225, true, QStringLiteral("+9")},
  };
  // The strip starts hidden, so a state that shows it is set once for all the cases.
  cell->setCommentBottomEnum(CommentBottomEnumReward);
  for (const auto& c : cases) {
    auto posts = postBy(kAuthor);
    auto tips = std::make_shared<TipInfo>();
    QStringList icons;
    for (int k = 1; k <= c.tippers; ++k) icons << QStringLiteral("http://img.example.test/tip/%1.png").arg(k);
    tips->setLatestTipPeople(icons);
    posts->setTipInfo(tips);
    // Emptied for each case, so that entry k of the loads is avatar k of this case.
    loader->loads.clear();
    cell->setDetailViewModel(DetailViewModel::creatDetailViewModelFromStarPosts(posts));
    EXPECT_EQ(cell->toLeftAwardCounLayoutConstraint()->constant(), c.countLeft) << c.tippers;
    EXPECT_EQ(CommentsHeadTableViewCell::countLeftForTippers(c.tippers), c.countLeft) << c.tippers;
    EXPECT_EQ(cell->awardCountLabel()->isHidden(), !c.countShown) << c.tippers;
    EXPECT_EQ(cell->leftEdgeView()->isHidden(), !c.countShown) << c.tippers;
    EXPECT_EQ(cell->rightEdgeView()->isHidden(), !c.countShown) << c.tippers;
    if (c.countShown) {
      EXPECT_EQ(cell->awardCountLabel()->text(), c.countText);
    }
    // Avatar k loads entry k; never more than six.
    const size_t loaded = size_t(qMin(c.tippers, 6));
    // An assertion that stops the test, because the loop below indexes the loads up to this count.
    ASSERT_EQ(loader->loads.size(), loaded) << c.tippers;
    for (size_t k = 0; k < loaded; ++k)
      EXPECT_EQ(loader->loads.at(k)->url, QUrl(icons.at(qsizetype(k)))) << c.tippers;
    EXPECT_EQ(cell->awardIconImageViews().at(0)->geometry().left(), 27);
    // The label sits 5 points inside the strip's computed edge, so at 225 it starts at 230.
    EXPECT_EQ(cell->awardCountLabel()->geometry().left(), qRound(c.countLeft) + 5);
    // The avatar views stay unhidden even where there is no tipper to fill them.
    for (ImageView* avatar : cell->awardIconImageViews()) EXPECT_FALSE(avatar->isHidden());
  }
  // No detail, no tip information: an empty strip.
  cell->setDetailViewModel(nullptr);
  EXPECT_EQ(cell->toLeftAwardCounLayoutConstraint()->constant(), 15);
  EXPECT_TRUE(cell->awardCountLabel()->isHidden());
  // A post without tip information is treated like one with no tippers.
  cell->setDetailViewModel(DetailViewModel::creatDetailViewModelFromStarPosts(postBy(kAuthor)));
  EXPECT_EQ(cell->toLeftAwardCounLayoutConstraint()->constant(), 15);
}

TEST_F(CommentCells, TheStripShowsOnlyForPostsThatCanBeTippedAndTheCountFollowsTheThread) {
  auto* cell = addCell<CommentsHeadTableViewCell>();
  settle();
  EXPECT_TRUE(cell->awardView()->isHidden());
  // Values outside the enum are tried too: 7 shows the strip as Reward and Rewarded do, and -1
  // hides it as NoReward does. Showing and hiding alternate, so both directions of the change are
  // checked.
  const struct {
    qint64 value;
    bool hidden;
  } steps[] = {{CommentBottomEnumReward, false}, {CommentBottomEnumNoReward, true}, {CommentBottomEnumRewarded, false},
               {7, false}, {CommentBottomEnumNoReward, true}, {-1, true}};
  for (const auto& step : steps) {
    cell->setCommentBottomEnum(step.value);
    EXPECT_EQ(cell->awardView()->isHidden(), step.hidden) << step.value;
  }
  // Hidden with 0 whatever the tippers.
  auto posts = postBy(kAuthor);
  auto tips = std::make_shared<TipInfo>();
  tips->setLatestTipPeople({QStringLiteral("http://img.example.test/tip/1.png")});
  posts->setTipInfo(tips);
  cell->setDetailViewModel(DetailViewModel::creatDetailViewModelFromStarPosts(posts));
  EXPECT_TRUE(cell->awardView()->isHidden());

  auto thread = std::make_shared<CommentListViewModel>();
  cell->setCommentListViewModel(thread);
  EXPECT_EQ(cell->commentsTotal()->text(), QStringLiteral("0"));
  // With no thread the total reads "0", the same as for a thread without comments.
  cell->setCommentListViewModel(nullptr);
  EXPECT_EQ(cell->commentsTotal()->text(), QStringLiteral("0"));
}

TEST_F(CommentCells, TheNoCommentsRowIsOneButton) {
  auto* cell = addCell<CommentsNoneTableViewCell>();
  settle();
  screen.tap(cell, QPoint(20, 20));  // no block: nothing
  int taps = 0;
  cell->setTapActionBlock([&] { ++taps; });
  // One tap in the middle of the 375 point width and one near the corner: both must count, since
  // the button fills the row.
  screen.tap(cell, QPoint(187, 70));
  screen.tap(cell, QPoint(20, 20));
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(cell->bgButton()->geometry(), cell->contentView()->rect());
}

TEST_F(CommentCells, LookOfTheThread) {
  logIn(kAuthor);
  auto* head = addCell<CommentsHeadTableViewCell>();
  auto* withReply = addCell<CommentsTableViewCell>();
  auto* star = addCell<CommentsTableViewCell>();
  auto* plain = addCell<CommentsTableViewCell>();
  auto* none = addCell<CommentsNoneTableViewCell>();
  settle();

  auto posts = postBy(kAuthor);
  auto tips = std::make_shared<TipInfo>();
  QStringList icons;
  // Nine tippers, so that the picture has six avatars as well as the count label.
  for (int k = 1; k <= 9; ++k) icons << QStringLiteral("http://img.example.test/tip/%1.png").arg(k);
  tips->setLatestTipPeople(icons);
  posts->setTipInfo(tips);
  auto thread = std::make_shared<CommentListViewModel>();
  head->setCommentBottomEnum(CommentBottomEnumReward);
  head->setCommentListViewModel(thread);
  head->setDetailViewModel(DetailViewModel::creatDetailViewModelFromStarPosts(posts));
  for (auto* cell : {withReply, star, plain}) cell->setPosts(posts);
  withReply->setCommentViewModel(commentRow(kFan, QStringLiteral("这张照片拍得真好，光线和构图都很棒！期待下一次的更新。"),
                                            QStringLiteral("谢谢你一直以来的支持")));
  star->setCommentViewModel(commentRow(kStar, QStringLiteral("谢谢大家的喜欢 Thank you all!")));
  plain->setCommentViewModel(commentRow(commentUser(QStringLiteral("203"), QStringLiteral("路人甲"), 0),
                                        QStringLiteral("前排围观")));
  const QColor colours[] = {QColor(0xFF, 0x8A, 0x80), QColor(0x80, 0xD8, 0xFF), QColor(0xB9, 0xF6, 0xCA),
                            QColor(0xFF, 0xE5, 0x7F), QColor(0xEA, 0x80, 0xFC), QColor(0xA7, 0xFF, 0xEB)};
  // Requests are answered in the order they were made, with the six colours repeating. The size is
  // read on each pass, so a request added meanwhile would be answered too.
  for (size_t i = 0; i < loader->loads.size(); ++i) loader->answer(i, solid(colours[i % 6]));
  // Stacked again because the texts set since the first pass have changed the rows' heights.
  settle();
  EXPECT_FALSE(none->isHidden());

  const QString path = screen.saveScreenshot(QStringLiteral("comment-cells"));
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  // 375 by 667 points at two pixels each, which is why the badge's position is doubled before its
  // pixel is read.
  EXPECT_EQ(shot.size(), QSize(750, 1334));
  // The tip count badge is drawn in its colour.
  const QPoint badge = head->awardCountLabel()->mapTo(host->view(), QPoint(2, 7)) + host->view()->mapTo(&screen.window(), QPoint());
  EXPECT_EQ(shot.pixelColor(badge * 2), QColor(0xFF, 0xB4, 0x00));
}

}  // namespace
