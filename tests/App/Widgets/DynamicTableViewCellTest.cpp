// The text-and-picture cell of every feed: its layout table (pictures x feed x bar mode -> spaces,
// frames and height), what it shows of the post, the tip refusals and the picture taps; screenshots
// of each kind standing alone in a table.

#include "App/Shell/AppLayerConstant.h"
#include "App/Widgets/DynamicActionBarsView.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"
#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestUsers/TestUser.h"

#include <gtest/gtest.h>

#include <QLayout>

namespace {

// Has to be long enough to wrap at the cell's text width, because the layout test expects more
// than one line of it.
const QString kLongText = QStringLiteral("今天排练到很晚，谢谢大家一直陪着我。下周的演出见！Thanks for waiting, see you next week.");

// Wraps the post in a fresh view model for the given feed. The feed decides much of the layout, so
// the same post can be laid out differently from one call to the next.
std::shared_ptr<DynamicDetailedlyViewModel> rowOf(const DynamicCellPost& post, int feed) {
  return std::make_shared<DynamicDetailedlyViewModel>(DynamicTypeEnum(feed), post.make());
}

// The cell laid out at the phone's width for its own height, as a feed measures and shows it.
int layOut(TableViewCell* cell, int width = 375) {
  // A cell whose height depends on its width is asked for that height, since its size hint alone
  // would not account for wrapped text.
  const int height = cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
  cell->resize(width, height);
  // Shown, as a table shows its rows: the views nested in the cell lay out their own parts.
  cell->show();
  // No table places this cell, so its content view is sized by hand. Activating the layout then
  // sets the child frames at once, without waiting for a layout event.
  cell->contentView()->setGeometry(0, 0, width, height);
  cell->contentView()->layout()->activate();
  return height;
}

// The cell must be an ancestor of the view, as mapTo() requires. The result is the view's top in
// the cell's own coordinates.
int topIn(QWidget* view, QWidget* cell) { return view->mapTo(cell, QPoint(0, 0)).y(); }

// The logged-in user for a scope, logged out after.
struct ScopedFeedUser {
  // The login manager is shared by the whole process, so a user left in it would change later
  // tests. The destructor logs out and doesn't bring back an earlier user, so these scopes can't
  // be nested.
  explicit ScopedFeedUser(std::shared_ptr<LoginNetRespondBean> user) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(std::move(user));
  }
  ~ScopedFeedUser() { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
};

// A user who has already tipped the posts with these ids; an empty list means none.
std::shared_ptr<LoginNetRespondBean> feedUser(const QString& id, const QStringList& tipPosts) {
  auto user = testUser(id);
  user->setTipPosts(tipPosts);
  return user;
}

// Collects the text of each toast found anywhere below the window. An empty list means that none
// is up, and comparing with a list of one also rules out a second toast.
QStringList toastTexts(Window& window) {
  QStringList texts;
  for (ProgressHUD* hud : window.findChildren<ProgressHUD*>()) texts << hud->detailsLabelText();
  return texts;
}

TEST(DynamicTableViewCellLayout, PicturesFeedAndBarModeGiveTheSpacesFramesAndHeightOfTheTable) {
  ScopedDynamicCellImageLoader pictures;
  // The counts cover each layout: 0 has no picture, 1 a single large one, 2 a strip without the
  // number badge, 3 and 9 a strip with it. With three feeds, two bar modes and text on or off,
  // that makes 60 cells.
  for (int count : {0, 1, 2, 3, 9}) {
    for (int feed : {DynamicTypeEnumStar, DynamicTypeEnumFans, DynamicTypeEnumTopic}) {
      for (int bar : {0, 1}) {
        for (bool withText : {true, false}) {
          SCOPED_TRACE(testing::Message() << count << " pictures, feed " << feed << ", bar " << bar << ", text " << withText);
          DynamicCellPost post;
          post.pictures = count;
          post.content = withText ? kLongText : QString();
          DynamicTableViewCell cell;
          // The bar mode is set before the post, so the post is laid out with its final mode.
          cell.setDynamicDetailedlyType(bar);
          cell.setViewModel(rowOf(post, feed));
          const int height = layOut(&cell);

          const bool fans = feed == DynamicTypeEnumFans;
          const qreal contentSpace = withText ? 13 : 0;
          // A single picture stands 9 below the text. Without text it takes the text's place and
          // its space of 13.
          const qreal imageSpace = count == 1 ? (withText ? 9 : 13) : 0;
          const qreal imageHeight = count == 1 ? 231 : 0;
          const qreal stripSpace = count >= 2 ? 8 : 0;
          const qreal stripHeight = count >= 2 ? 170 : 0;
          // A fans' feed adds the topic button's 13 and the 14 beneath it to the usual 50, which
          // gives 77.
          const qreal toBottom = fans ? 77 : 50;
          EXPECT_EQ(cell.toTopSpaceLayout(), 10);
          EXPECT_EQ(cell.contentSpaceLayout(), contentSpace);
          EXPECT_EQ(cell.imageViewSpaceLayout(), imageSpace);
          EXPECT_EQ(cell.imageViewHeightLayout(), imageHeight);
          EXPECT_EQ(cell.collectionSpaceLayout(), stripSpace);
          EXPECT_EQ(cell.collectionHeightLayout(), stripHeight);
          EXPECT_EQ(cell.topicButtonHeightLayout(), fans ? 13 : 0);
          EXPECT_EQ(cell.topicButtonToBottomSpaceLayout(), fans ? 14 : 0);
          EXPECT_EQ(cell.collectionToBottomSpaceLayout(), toBottom);

          const int textTop = 10 + DynamicPostHeaderView::kHeight + int(contentSpace);
          // The text's height is read from the label, as it depends on the font. All the other
          // terms are fixed numbers.
          const int textHeight = withText ? cell.contentLable()->height() : 0;
          if (withText) {
            EXPECT_EQ(topIn(cell.contentLable(), &cell), textTop);
            EXPECT_GT(textHeight, 30);  // the long text wraps onto a second line
          }
          // isVisibleTo() tells whether the view would show if the cell did, so the answer doesn't
          // depend on the cell being on screen.
          EXPECT_EQ(cell.contentLable()->isVisibleTo(&cell), withText);
          EXPECT_EQ(cell.contentImageView()->isVisibleTo(&cell), count == 1);
          EXPECT_EQ(cell.collectionView()->isVisibleTo(&cell), count >= 2);
          if (count == 1) {
            EXPECT_EQ(topIn(cell.contentImageView(), &cell), textTop + textHeight + int(imageSpace));
            EXPECT_EQ(cell.contentImageView()->height(), 231);
          }
          if (count >= 2) {
            // The strip's place (the grid and its badge fill it once shown).
            QWidget* strip = cell.collectionView()->parentWidget();
            EXPECT_EQ(topIn(strip, &cell), textTop + textHeight + int(stripSpace));
            EXPECT_EQ(strip->height(), 170);
            EXPECT_EQ(strip->width(), 375 - 30);
            // The strip holds two pictures at most, whatever the count. From three on, the badge
            // gives the full number.
            EXPECT_EQ(cell.collectionView()->numberOfItemsInSection(0), 2);
          }
          EXPECT_EQ(cell.pictureNumBGView()->isVisibleTo(&cell), count >= 3);
          // The number is set even while the badge is hidden, so it follows the count for 0 and 1
          // too.
          EXPECT_EQ(cell.pictureNum()->text(), QString::number(count));
          // The heights and spaces must add up with nothing left over. For text and one picture in
          // a star feed that is 10 + 13 + 9 + 231 + 50 = 313, plus the header and the text; in a
          // fans' feed it is 340.
          EXPECT_EQ(height, textTop + textHeight + int(imageSpace + imageHeight + stripSpace + stripHeight + toBottom));
          EXPECT_EQ(topIn(cell.actionBars(), &cell), height - DynamicActionBarsView::kHeight);
          EXPECT_EQ(cell.topicButton()->isVisibleTo(&cell), fans);
          if (fans) {
            // Counted up from the cell's bottom: 40 for the action bar, 14 of space and the
            // button's own 13 put its top 67 above the edge.
            EXPECT_EQ(topIn(cell.topicButton(), &cell), height - 40 - 14 - 13);
          }
          EXPECT_EQ(cell.reportButton()->isVisibleTo(&cell), feed != DynamicTypeEnumStar);
          EXPECT_EQ(cell.commentAndShareView()->isVisibleTo(&cell), bar == 0);
          EXPECT_EQ(cell.rewardView()->isVisibleTo(&cell), bar == 1);
        }
      }
    }
  }
}

TEST(DynamicTableViewCellLayout, APinnedPostShowsItsBandOnlyInATopicFeed) {
  DynamicCellPost post;
  post.isTop = true;
  for (int feed : {DynamicTypeEnumStar, DynamicTypeEnumFans, DynamicTypeEnumTopic}) {
    SCOPED_TRACE(feed);
    // The same post without the pin, in the same feed, so any difference in height comes from the
    // band alone.
    DynamicTableViewCell plain;
    DynamicCellPost unpinned = post;
    unpinned.isTop = false;
    plain.setViewModel(rowOf(unpinned, feed));
    DynamicTableViewCell cell;
    cell.setViewModel(rowOf(post, feed));
    const bool band = feed == DynamicTypeEnumTopic;
    EXPECT_EQ(cell.toTopSpaceLayout(), band ? 44 : 10);
    EXPECT_EQ(cell.topView()->isVisibleTo(&cell), band);
    // The band raises the top space from 10 to 44, and the whole cell must grow by just that 34.
    EXPECT_EQ(layOut(&cell) - layOut(&plain), band ? 34 : 0);
    EXPECT_EQ(topIn(cell.headerView(), &cell), band ? 44 : 10);
  }
}

TEST(DynamicTableViewCell, CountsTipsMarksNamesAndSourcesFollowThePost) {
  DynamicCellPost post;
  DynamicTableViewCell cell;
  cell.setViewModel(rowOf(post, DynamicTypeEnumStar));
  // Without comments or tips the buttons show a word; once there are some, they show the number
  // instead.
  EXPECT_EQ(cell.commentButton()->title(), QStringLiteral("评论"));
  EXPECT_EQ(cell.rewardCommentButton()->title(ControlStateHighlighted), QStringLiteral("评论"));
  EXPECT_EQ(cell.rewardButton()->title(), QStringLiteral("打赏"));
  EXPECT_FALSE(cell.postSignImageView()->isVisibleTo(&cell));
  EXPECT_EQ(cell.sourceLable()->text(), QStringLiteral("澜星工作室"));  // a star post names its source
  EXPECT_EQ(cell.nicknameLable()->textColor(), DynamicPostHeaderView::kNicknameColor);
  EXPECT_EQ(cell.honoraryTitleImageView()->image(), Image::imageNamed(QStringLiteral("honorary_title_icon_3.png")).toImage());

  post.commentNum = 12;
  post.tippers = 3;
  post.isMxyVisit = true;
  post.isDistillate = true;
  post.postsType = PostsTypeEnumFans;
  post.publisherId = AppLayerConstant::STAR_ID_OF_MXY();
  // The same cell takes another post and feed, as a reused row does, so each mark and colour from
  // the first post has to be replaced or cleared.
  cell.setViewModel(rowOf(post, DynamicTypeEnumFans));
  EXPECT_EQ(cell.commentButton()->title(), QStringLiteral("12"));
  EXPECT_EQ(cell.rewardCommentButton()->title(), QStringLiteral("12"));
  EXPECT_EQ(cell.rewardButton()->title(), QStringLiteral("3"));
  EXPECT_TRUE(cell.postSignImageView()->isVisibleTo(&cell));
  EXPECT_EQ(cell.postSignImageView()->image(), Image::imageNamed(QStringLiteral("reply_icon.png")).toImage());  // the answer wins
  EXPECT_TRUE(cell.sourceLable()->text().isEmpty());  // a fans' post names none
  EXPECT_EQ(cell.nicknameLable()->textColor(), DynamicPostHeaderView::kStarNicknameColor);
  EXPECT_EQ(cell.honoraryTitleImageView()->image(), Image::imageNamed(QStringLiteral("honorary_icon_of_star.png")).toImage());
  EXPECT_EQ(cell.topicButton()->title(), QStringLiteral("#澜星日常#"));

  // The post is still marked as distillate. With the other mark gone, the essence icon it was
  // covering shows.
  post.isMxyVisit = false;
  cell.setViewModel(rowOf(post, DynamicTypeEnumFans));
  EXPECT_EQ(cell.postSignImageView()->image(), Image::imageNamed(QStringLiteral("essence_icon.png")).toImage());

  // A post the user tipped: the gold tip button.
  ScopedFeedUser user(feedUser(QStringLiteral("u1"), {post.id}));
  // The post is set again after the login, so that the cell can find its id among the user's
  // tipped posts.
  cell.setViewModel(rowOf(post, DynamicTypeEnumFans));
  EXPECT_EQ(cell.rewardButton()->currentTitleColor(), DynamicActionBarsView::kRewardedTitleColor);
  EXPECT_EQ(cell.rewardButton()->currentImage().toImage(), Image::imageNamed(QStringLiteral("dynamic_reward_h.png")).toImage());
}

TEST(DynamicTableViewCell, AnUnknownBarModeIsKeptAndChangesNeitherBar) {
  DynamicTableViewCell cell;
  cell.setDynamicDetailedlyType(1);
  // A known mode comes first, so there is a visible state to keep. Mode 5 is stored but leaves the
  // bars as mode 1 set them.
  cell.setDynamicDetailedlyType(5);
  EXPECT_EQ(cell.dynamicDetailedlyType(), 5);
  EXPECT_TRUE(cell.rewardView()->isVisibleTo(&cell));
  EXPECT_FALSE(cell.commentAndShareView()->isVisibleTo(&cell));
}

// One state of the user towards the post, with the toast that refuses the tip.
struct RewardCase {
  const char* name;
  bool loggedIn;
  bool tipped;
  bool ownPost;
  const char* toast;  // nothing: the block runs
};

class DynamicTableViewCellReward : public testing::TestWithParam<RewardCase> {};

TEST_P(DynamicTableViewCellReward, TheTipButtonRefusesARepeatThenOnesOwnPostElseRunsTheBlock) {
  const RewardCase& c = GetParam();
  ScreenFixture screen;
  DynamicCellPost post;
  // Held by pointer because only some cases log in, while the login must last for the whole test
  // once made.
  std::unique_ptr<ScopedFeedUser> user;
  if (c.loggedIn) {
    // A user with the publisher's id makes the post their own; "u1" makes it someone else's.
    user = std::make_unique<ScopedFeedUser>(
        feedUser(c.ownPost ? post.publisherId : QStringLiteral("u1"), c.tipped ? QStringList{post.id} : QStringList{}));
  }
  // Both cell classes carry the tip button and must follow the same rules, so each case runs
  // against a text row and a voice row.
  for (bool voice : {false, true}) {
    SCOPED_TRACE(voice ? "voice cell" : "text cell");
    DynamicCellPost shown = post;
    shown.topicType = voice ? TopicTypeEnumVoice : TopicTypeEnumTextAndPicture;
    auto* screenTable = new DynamicCellTableScreen({rowOf(shown, DynamicTypeEnumFans)}, 1);
    screen.window().setRootViewController(screenTable);
    // Moves no time; it lets the table build its rows, so that the cell asked for next exists.
    screen.advance(0);
    TableViewCell* row = screenTable->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    ASSERT_NE(row, nullptr);
    int fired = 0;
    Button* rewardButton = nullptr;
    // The two classes declare their setters separately, so the row is cast to each in turn. The
    // check after the branches makes sure that the post's topic type really chose the expected
    // class.
    if (auto* text = qobject_cast<DynamicTableViewCell*>(row)) {
      text->setTapRewardActionBlock([&](const std::shared_ptr<DynamicDetailedlyViewModel>&) { ++fired; });
      rewardButton = text->rewardButton();
    } else if (auto* voiceCell = qobject_cast<DynamicVoiceTableViewCell*>(row)) {
      voiceCell->setTapRewardActionBlock([&](const std::shared_ptr<DynamicDetailedlyViewModel>&) { ++fired; });
      rewardButton = voiceCell->rewardButton();
    }
    ASSERT_NE(rewardButton, nullptr);
    ASSERT_EQ(qobject_cast<DynamicVoiceTableViewCell*>(row) != nullptr, voice);
    screen.tap(rewardButton, rewardButton->rect().center());
    if (c.toast) {
      EXPECT_EQ(fired, 0);
      EXPECT_EQ(toastTexts(screen.window()), QStringList{QString::fromUtf8(c.toast)});
    } else {
      EXPECT_EQ(fired, 1);
      EXPECT_TRUE(toastTexts(screen.window()).isEmpty());
    }
    // Waits for the toast's 2000 and its fade, plus one to be past the end. A toast left over
    // would be counted in the next round.
    screen.advance(2000 + qint64(ProgressHUD::kFadeDuration * 1000) + 1);
    EXPECT_TRUE(toastTexts(screen.window()).isEmpty());
    // The screen is taken down while the counter still exists, as the block in the cell refers to
    // it.
    screen.window().setRootViewController(nullptr);
  }
}

// The last case meets both grounds for refusal and expects the repeat text, which fixes the order
// of the two checks. The names label the test instances, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DynamicTableViewCellReward,
    testing::Values(RewardCase{"nobody", false, false, false, nullptr}, RewardCase{"another", true, false, false, nullptr},
                    RewardCase{"tipped", true, true, false, DynamicActionBarsView::kRepeatRewardText},
                    RewardCase{"own", true, false, true, DynamicActionBarsView::kSelfRewardText},
                    RewardCase{"ownTipped", true, true, true, DynamicActionBarsView::kRepeatRewardText}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST(DynamicTableViewCell, ATappedPictureGoesToTheBlockWithItsIndexAndItsWindowFrameLessTheBar) {
  ScopedDynamicCellImageLoader pictures;
  ScreenFixture screen;
  DynamicCellPost single;
  single.id = QStringLiteral("one");
  single.pictures = 1;
  DynamicCellPost several;
  several.id = QStringLiteral("five");
  several.pictures = 5;
  auto* host = new DynamicCellTableScreen({rowOf(single, DynamicTypeEnumStar), rowOf(several, DynamicTypeEnumStar)}, 0);
  screen.window().setRootViewController(host);
  screen.advance(0);
  QList<std::pair<int, QRectF>> taps;
  // Records each tap for the comparison at the end and checks on the spot that the view, its image
  // and its post are there.
  auto record = [&](const QRectF& rect, ImageView* view, const std::shared_ptr<DynamicDetailedlyViewModel>& item, int index) {
    EXPECT_NE(view, nullptr);
    EXPECT_FALSE(view->image().isNull());
    EXPECT_NE(item, nullptr);
    taps.append({index, rect});
  };
  auto* first = qobject_cast<DynamicTableViewCell*>(host->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)));
  auto* second = qobject_cast<DynamicTableViewCell*>(host->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->setTapContentImageActionBlock(record);
  second->setTapContentImageActionBlock(record);
  std::shared_ptr<DynamicDetailedlyViewModel> avatarTapped;
  // The avatar has its own block. Its tap must not reach the picture block, which is why only two
  // picture taps are expected below.
  second->setTapAvatarImageActionBlock([&](const std::shared_ptr<DynamicDetailedlyViewModel>& row) { avatarTapped = row; });
  screen.tap(second->avatarImageView(), QPoint(20, 20));
  screen.advance(400);
  EXPECT_EQ(avatarTapped, second->viewModel());

  screen.tap(first->contentImageView(), QPoint(20, 20));
  CollectionView* strip = second->collectionView();
  // The second item, index 1, is used so that an index stuck at 0 would be noticed. The frame is
  // in the strip's coordinates, which is what the tap needs.
  const QRectF item = strip->frameForItemAtIndexPath(IndexPath::indexPathForItem(1, 0));
  // A tap below the window's 667 points would reach nothing, so the test stops here if the rows
  // above push the strip too far down.
  ASSERT_LT(strip->mapTo(&screen.window(), item.center().toPoint()).y(), 667);  // on screen
  screen.tap(strip, item.center().toPoint());
  screen.advance(400);

  ASSERT_EQ(taps.size(), 2);
  EXPECT_EQ(taps[0].first, 0);
  const QPoint single0 = first->contentImageView()->mapTo(first->window(), QPoint(0, 0));
  // The frame is in window coordinates with 64 taken off the top: a picture whose top is at 200 in
  // the window is reported at 136.
  EXPECT_EQ(taps[0].second, QRectF(single0.x(), single0.y() - 64, first->contentImageView()->width(), 231));
  EXPECT_EQ(taps[1].first, 1);
  const QPoint strip0 = strip->mapTo(strip->window(), QPoint(0, 0));
  // The item's place within the strip is added to the strip's place in the window before the same
  // 64 comes off.
  EXPECT_EQ(taps[1].second, QRectF(strip0.x() + item.x(), strip0.y() + item.y() - 64, item.width(), 170));
  screen.window().setRootViewController(nullptr);
}

TEST(DynamicFeedRows, ATopicTypeTwoPostIsMeasuredLikeTypeOneNotLeftAsAThinRow) {
  ScopedDynamicCellImageLoader pictures;
  ScreenFixture screen;
  DynamicCellPost typeOne;
  typeOne.id = QStringLiteral("one");
  typeOne.content = kLongText;
  typeOne.pictures = 1;
  // A copy that differs only in id and topic type, so the two rows should come out equally high.
  DynamicCellPost typeTwo = typeOne;
  typeTwo.id = QStringLiteral("two");
  typeTwo.topicType = TopicTypeEnumTextAndPictureWithoutWeibo;
  DynamicCellPost voice;
  voice.id = QStringLiteral("voice");
  voice.topicType = TopicTypeEnumVoice;
  const auto rowTwo = rowOf(typeTwo, DynamicTypeEnumTopic);
  EXPECT_EQ(DynamicFeedRows::reuseIdentifierForViewModel(*rowTwo), QString::fromLatin1(DynamicTableViewCell::kIdentifier));
  EXPECT_EQ(DynamicFeedRows::reuseIdentifierForViewModel(*rowOf(voice, DynamicTypeEnumTopic)),
            QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier));

  auto* host = new DynamicCellTableScreen({rowOf(typeOne, DynamicTypeEnumTopic), rowTwo, rowOf(voice, DynamicTypeEnumTopic)}, 1);
  screen.window().setRootViewController(host);
  screen.advance(0);
  TableView* table = host->tableView();
  const qreal one = table->rectForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)).height();
  const qreal two = table->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)).height();
  // Equal heights alone would also pass if both rows had collapsed. With a picture 231 high and
  // wrapped text, a proper row must be over 300.
  EXPECT_GT(one, 300);
  EXPECT_EQ(two, one);
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height(), 269) << "a topic's voice post";
  auto* cell = qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->contentLable()->text(), kLongText);
  screen.window().setRootViewController(nullptr);
}

// One screenshot: its file name, the feed and bar mode for all its rows, and the posts from top to
// bottom.
struct CellShot {
  const char* name;
  int feed;
  int bar;
  QList<DynamicCellPost> posts;
};

// Sets what the shots vary most; everything else keeps the defaults of the post type until the
// test changes it.
DynamicCellPost shotPost(const char* id, int pictures, const QString& content) {
  DynamicCellPost post;
  post.id = QString::fromLatin1(id);
  post.pictures = pictures;
  post.content = content;
  return post;
}

TEST(DynamicCellScreenshots, EachKindOfCellStandingAloneInATable) {
  ScopedDynamicCellImageLoader pictures;
  DynamicCellPost text = shotPost("text", 0, kLongText);
  text.commentNum = 12;
  text.publisherId = AppLayerConstant::STAR_ID_OF_MXY();
  text.nickname = QStringLiteral("澜星");
  DynamicCellPost one = shotPost("one", 1, QStringLiteral("新照片"));
  one.isDistillate = true;
  DynamicCellPost voice = shotPost("voice", 0, QString());
  voice.topicType = TopicTypeEnumVoice;
  voice.audioLength = 65;
  voice.levels = 80;
  DynamicCellPost two = shotPost("two", 2, QString());
  two.isMxyVisit = true;
  two.postsType = PostsTypeEnumFans;
  two.tippers = 3;
  DynamicCellPost three = shotPost("three", 3, QStringLiteral("三张"));
  three.postsType = PostsTypeEnumFans;
  DynamicCellPost nine = shotPost("nine", 9, QStringLiteral("九张图，后台花絮"));
  nine.postsType = PostsTypeEnumFans;
  DynamicCellPost pinned = shotPost("pinned", 1, QStringLiteral("置顶：本周话题规则"));
  pinned.isTop = true;
  // Copied after the voice post is filled in, so it has the same length and levels. It needs an id
  // of its own to be a separate post.
  DynamicCellPost pinnedVoice = voice;
  pinnedVoice.id = QStringLiteral("pinned-voice");
  pinnedVoice.isTop = true;
  const QList<CellShot> shots{
      {"dynamic-cells-star", DynamicTypeEnumStar, 0, {text, one, voice}},
      {"dynamic-cells-fans", DynamicTypeEnumFans, 1, {two, three}},
      {"dynamic-cells-fans-nine", DynamicTypeEnumFans, 1, {nine, voice}},
      {"dynamic-cells-topic-pinned", DynamicTypeEnumTopic, 1, {pinned, pinnedVoice}},
  };
  // Each shot gets a new fixture, so no rows or toasts carry over from one picture to the next.
  for (const CellShot& shot : shots) {
    SCOPED_TRACE(shot.name);
    ScreenFixture screen;
    QList<std::shared_ptr<DynamicDetailedlyViewModel>> rows;
    for (const DynamicCellPost& post : shot.posts) rows << rowOf(post, shot.feed);
    auto* host = new DynamicCellTableScreen(rows, shot.bar);
    screen.window().setRootViewController(host);
    screen.advance(0);
    const QString png = screen.saveScreenshot(QString::fromLatin1(shot.name));
    QImage image(png);
    // A picture that could not be loaded is null, and its size would say nothing useful.
    ASSERT_FALSE(image.isNull());
    // Two pixels to the point: 375 by 667 becomes 750 by 1334.
    EXPECT_EQ(image.size(), QSize(750, 1334));
    // The first row's avatar stands 15 points in and its header below the top space.
    TableViewCell* first = host->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    ASSERT_NE(first, nullptr);
    // The 20 is the strip above the table, and the rest is the row's top space. The topic shot
    // starts with a pinned post, so its header is at 20 + 44 = 64; in the others it is at 20 + 10
    // = 30.
    EXPECT_EQ(first->contentView()->findChild<DynamicPostHeaderView*>()->mapTo(&screen.window(), QPoint(0, 0)).y(),
              20 + (shot.feed == DynamicTypeEnumTopic ? 44 : 10));
    screen.window().setRootViewController(nullptr);
  }
}

}  // namespace
