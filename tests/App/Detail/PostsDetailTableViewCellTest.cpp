// The post content cell: the picture column's heights and placement as pictures arrive, the author
// line, the topic button by kind, taps; a picture that fails still lets the others be placed.

#include "App/Detail/DetailPublisherHeaderView.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "tests/App/Detail/DetailCellSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A 320-point phone: with side margins 10 and 10 the column is C = 300 points wide.
class PostsDetailCell : public ::testing::Test {
 protected:
  PostsDetailCell() { remake(); }

  // A fresh cell shown as row 0 of the page (which owns it).
  void remake() {
    delete cell;
    cell = new PostsDetailTableViewCell;
    completes.clear();
    cell->heightCalculateComplete().observe(cell, [this](const bool& complete) { completes.append(complete); });
    host.show(cell);
  }

  // Answers the waiting download of picture `index` of post f1.
  void arrive(int index, bool fails = false) {
    ASSERT_TRUE(pictures.loader->answer(detailPictureUrl(QStringLiteral("f1"), index), fails));
  }
  void setSize(int index, QSize size) { pictures.loader->sizes.insert(detailPictureUrl(QStringLiteral("f1"), index), size); }
  // The picture downloads asked for (the avatar loads through the same loader).
  qsizetype pictureLoads() const {
    qsizetype count = 0;
    for (const QUrl& url : pictures.loader->requested) count += url.path().startsWith(QStringLiteral("/files/images/"));
    return count;
  }
  QRect frameOf(int view) const { return cell->cacheImageViews().at(view)->geometry(); }

  ScopedDeviceProfile phone{DeviceProfile::small()};
  ScopedDetailPictures pictures;
  DetailCellHost host;
  PostsDetailTableViewCell* cell = nullptr;
  QList<bool> completes;
};

TEST_F(PostsDetailCell, ColumnHeightFollowsTheArrivingPicturesAndPlacesThemOnceAllArrived) {
  struct Case {
    const char* name;
    QList<QSize> sizes;
    QList<double> heightAfterEach;  // albumViewHeight after picture i arrived (in order)
    QList<int> tops;                // where each picture sits in the column once all arrived
  };
  const QList<Case> cases = {
      {"one 600 x 400", {{600, 400}}, {200}, {}},
      {"two squares", {{300, 300}, {300, 300}}, {300, 605}, {0, 305}},
      {"three squares", {{300, 300}, {300, 300}, {300, 300}}, {300, 605, 910}, {0, 305, 610}},
      {"tall and wide", {{150, 300}, {600, 150}}, {600, 680}, {0, 605}},
  };
  ASSERT_EQ(cell->columnWidth(), 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remake();
    for (int i = 0; i < c.sizes.size(); ++i) setSize(i, c.sizes.at(i));
    cell->setViewModel(detailModelOf(DetailViewModelTypeEnumFans, int(c.sizes.size())));
    EXPECT_EQ(cell->albumViewHeight(), 0);
    EXPECT_EQ(cell->dowloadingImageCount(), c.sizes.size() > 1 ? c.sizes.size() : 0);
    for (int i = 0; i < c.sizes.size(); ++i) {
      arrive(i);
      EXPECT_DOUBLE_EQ(cell->albumViewHeight(), c.heightAfterEach.at(i)) << "after picture " << i;
      EXPECT_TRUE(cell->heightCalculateComplete().get());
    }
    EXPECT_EQ(cell->scrollContentheightLayout()->constant(), c.heightAfterEach.last());
    EXPECT_EQ(cell->heightForWidth(320),
              cell->contentFittingHeightForWidth(320) + int(c.heightAfterEach.last()) + 1);
    for (int i = 0; i < c.tops.size(); ++i) {
      EXPECT_EQ(frameOf(i).top(), c.tops.at(i)) << "picture " << i;
      EXPECT_EQ(frameOf(i).width(), 300);
    }
  }
}

TEST_F(PostsDetailCell, AFailedPictureStillCountsDownAndTakesNoRoom) {
  for (int i = 0; i < 3; ++i) setSize(i, QSize(300, 300));
  cell->setViewModel(detailModelOf(DetailViewModelTypeEnumFans, 3));
  arrive(0);
  arrive(1, /*fails=*/true);
  arrive(2);
  // Nothing waits on the failed one: the two that arrived are placed, one gap between them.
  EXPECT_EQ(cell->dowloadingImageCount(), 0);
  EXPECT_DOUBLE_EQ(cell->albumViewHeight(), 605);
  EXPECT_TRUE(cell->cacheImageViews().at(0)->isVisibleTo(cell));
  EXPECT_FALSE(cell->cacheImageViews().at(1)->isVisibleTo(cell));
  EXPECT_EQ(frameOf(0).top(), 0);
  EXPECT_EQ(frameOf(2).top(), 305);
  EXPECT_EQ(frameOf(2).height(), 300);

  // A single picture that fails leaves no reserved space and lets the screen measure.
  remake();
  cell->setViewModel(detailModelOf(DetailViewModelTypeEnumFans, 1));
  arrive(0, /*fails=*/true);
  EXPECT_EQ(cell->albumViewHeight(), 0);
  EXPECT_EQ(completes.last(), true);
}

TEST_F(PostsDetailCell, BindingAgainMakesNoNewViewsOrDownloadsAndARepeatedAddressGetsOneView) {
  auto model = detailModelOf(DetailViewModelTypeEnumFans, 3);
  cell->setViewModel(model);
  cell->setViewModel(model);
  EXPECT_EQ(cell->cacheImageViews().size(), 3);
  EXPECT_EQ(pictureLoads(), 3);
  EXPECT_EQ(cell->dowloadingImageCount(), 3);

  auto repeated = detailModelOf(DetailViewModelTypeEnumFans, 2, PostsTypeEnumFans, QStringLiteral("f9"));
  auto albums = repeated->imageAlbumList();
  albums[1]->setMediumImageUrl(albums[0]->mediumImageUrl());
  repeated->setImageAlbumList(albums);
  remake();
  cell->setViewModel(repeated);
  EXPECT_EQ(cell->cacheImageViews().size(), 1);
  EXPECT_EQ(pictureLoads(), 4);
}

TEST_F(PostsDetailCell, TheTopicButtonAndTheRoomBelowFollowTheKindAndComeBack) {
  struct Case {
    DetailViewModelTypeEnum kind;
    bool shown;
    qreal room;
  };
  // In this order: a topic's post hides the button, a refresh as a fans' post shows it again.
  const QList<Case> cases = {{DetailViewModelTypeEnumFans, true, 28}, {DetailViewModelTypeEnumTopic, false, 0},
                             {DetailViewModelTypeEnumFans, true, 28}, {DetailViewModelTypeEnumStar, false, 0},
                             {DetailViewModelTypeEnumVoice, false, 0}, {DetailViewModelTypeEnumFans, true, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    cell->setViewModel(detailModelOf(c.kind, 0));
    EXPECT_EQ(cell->topicButton()->isVisibleTo(cell), c.shown);
    EXPECT_EQ(cell->scrollContentToBottomLayout()->constant(), c.room);
    EXPECT_EQ(cell->topicButton()->title(ControlStateNormal), QStringLiteral("#演唱会#"));
    EXPECT_EQ(cell->topicButton()->title(ControlStateHighlighted), QStringLiteral("#演唱会#"));
  }
}

TEST_F(PostsDetailCell, AuthorLineTextAndSourceRules) {
  struct Case {
    const char* name;
    bool star;
    PostsTypeEnum postsType;
    QString badge;
    QColor nickname;
    QString souce;
  };
  const QList<Case> cases = {
      {"the star's post", true, PostsTypeEnumStar, "honorary_icon_of_star.png", QColor(0x44, 0xB8, 0xFF), "粉丝团"},
      {"a fan's post", false, PostsTypeEnumFans, "honorary_title_icon_3.png", QColor(0x34, 0x34, 0x34), ""},
      {"a topic's post", false, PostsTypeEnumTopic, "honorary_title_icon_3.png", QColor(0x34, 0x34, 0x34), ""},
      {"a news post", false, PostsTypeEnumNews, "honorary_title_icon_3.png", QColor(0x34, 0x34, 0x34), "粉丝团"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = detailModelOf(DetailViewModelTypeEnumStar, 0, c.postsType);
    if (c.star) model->posts()->publisher()->setUserId(AppLayerConstant::STAR_ID_OF_MXY());
    cell->setViewModel(model);
    EXPECT_EQ(cell->headerView()->honoraryTitleImageName(), c.badge);
    EXPECT_EQ(cell->headerView()->nicknameLabel()->textColor(), c.nickname);
    EXPECT_EQ(cell->headerView()->nicknameLabel()->text(), QStringLiteral("晚风"));
    EXPECT_EQ(cell->headerView()->souceLabel()->text(), c.souce);
    EXPECT_EQ(cell->headerView()->dateLabel()->text(), QStringLiteral("3分钟前"));
    EXPECT_EQ(cell->contentLabel()->text(), QStringLiteral("今天的演唱会太棒了！"));
  }
}

TEST_F(PostsDetailCell, TapsReachTheirBlocks) {
  pictures.loader->answersAtOnce = true;
  // Short pictures, so the whole row fits the 568-point window.
  for (int i = 0; i < 3; ++i) setSize(i, QSize(300, 60));
  auto model = detailModelOf(DetailViewModelTypeEnumFans, 3);
  cell->setViewModel(model);
  host.relayout(cell);

  int tappedIndex = -1;
  int albumCount = 0;
  QRectF tappedRect;
  cell->setTapImageActionBlock([&](int index, const QList<std::shared_ptr<Album>>& albums, const QRectF& rect) {
    tappedIndex = index;
    albumCount = int(albums.size());
    tappedRect = rect;
  });
  QString topicID, topicName;
  cell->setTapTopicActionBlock([&](const QString& id, const QString& name) {
    topicID = id;
    topicName = name;
  });
  std::shared_ptr<DetailViewModel> avatarOf;
  cell->setTapAvatarImageActionBlock([&](const std::shared_ptr<DetailViewModel>& m) { avatarOf = m; });

  ImageView* third = cell->cacheImageViews().at(2);
  host.screen.tap(third, QPoint(20, 20));
  host.screen.advance(TapGestureRecognizer::kMaxGapMs + 1);
  EXPECT_EQ(tappedIndex, 2);
  EXPECT_EQ(albumCount, 3);
  EXPECT_EQ(tappedRect, QRectF(QRect(third->mapTo(third->window(), QPoint(0, 0)), third->size())));
  EXPECT_EQ(tappedRect.width(), 300);

  host.screen.tap(cell->topicButton(), QPoint(5, 5));
  EXPECT_EQ(topicID, QStringLiteral("t1"));
  EXPECT_EQ(topicName, QStringLiteral("演唱会"));
  host.screen.tap(cell->headerView()->avatarImageView(), QPoint(10, 10));
  host.screen.advance(TapGestureRecognizer::kMaxGapMs + 1);
  EXPECT_EQ(avatarOf, model);
}

// A repeated address shows once; a tapped picture still names its own entry of the album list, the
// first with its address: with [A, A, B] a tap on B gives entry 2, a tap on A entry 0.
TEST_F(PostsDetailCell, ATappedPictureNamesItsEntryWhenAnAddressRepeats) {
  pictures.loader->answersAtOnce = true;
  for (int i = 0; i < 3; ++i) setSize(i, QSize(300, 60));
  auto model = detailModelOf(DetailViewModelTypeEnumFans, 3);
  auto albums = model->imageAlbumList();
  albums[1]->setMediumImageUrl(albums[0]->mediumImageUrl());
  model->setImageAlbumList(albums);
  cell->setViewModel(model);
  host.relayout(cell);
  ASSERT_EQ(cell->cacheImageViews().size(), 2);

  QList<int> tapped;
  cell->setTapImageActionBlock([&](int index, const QList<std::shared_ptr<Album>>&, const QRectF&) { tapped.append(index); });
  for (ImageView* view : cell->cacheImageViews()) {
    host.screen.tap(view, QPoint(20, 20));
    host.screen.advance(TapGestureRecognizer::kMaxGapMs + 1);
  }
  EXPECT_EQ(tapped, (QList<int>{0, 2}));
}

}  // namespace
