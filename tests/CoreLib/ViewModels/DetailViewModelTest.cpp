// The detail model's factories: which kind each makes for each topic type, which fields each kind
// copies from the post, and the empty model an unknown topic type gives.

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <functional>

namespace {

// 2026-03-01 12:00 in Shanghai, the tests' zone.
const QDateTime kDetailNow(QDate(2026, 3, 1), QTime(12, 0));
// 3 × 24 × 3600 × 1000 = 259,200,000 ms; the LL literal keeps the whole product in 64 bits.
constexpr qint64 kThreeDaysMs = 3LL * 24 * 3600 * 1000;

// One bit per group of model properties the parameterised test checks, so a kind's copied fields
// fit in one mask. FieldTopic stands for both the topic id and the topic name, which are expected
// together or not at all.
enum DetailField : unsigned {
  FieldNothing = 0,
  FieldTitle = 1 << 0,
  FieldSouce = 1 << 1,
  FieldDate = 1 << 2,
  FieldCommentNum = 1 << 3,
  FieldContentURL = 1 << 4,
  FieldContent = 1 << 5,
  FieldPictures = 1 << 6,
  FieldPublisher = 1 << 7,
  FieldTopic = 1 << 8,
};
// News expects the post's content text in contentURL, so its mask has FieldContentURL where the
// other kinds have FieldContent, and it leaves the pictures out.
constexpr unsigned kNewsDetailFields = FieldTitle | FieldSouce | FieldDate | FieldCommentNum | FieldContentURL;
constexpr unsigned kImagesDetailFields = FieldTitle | FieldSouce | FieldDate | FieldCommentNum | FieldContent | FieldPictures;
// Star rows expect a publisher in place of a title; the fans mask below adds only the topic bit,
// and topic and voice rows use it too.
constexpr unsigned kStarDetailFields = FieldPublisher | FieldSouce | FieldDate | FieldCommentNum | FieldContent | FieldPictures;
constexpr unsigned kFansDetailFields = kStarDetailFields | FieldTopic;

using DetailFactory = std::function<std::shared_ptr<DetailViewModel>(const std::shared_ptr<Posts>&)>;

// One row of the table: what goes into the factory and what must come out. topicType is a plain
// int so that rows can hold numbers without a matching kind, such as 7; withPost false hands the
// factory a null pointer.
struct DetailFactoryCase {
  const char* name;
  DetailFactory factory;
  int topicType;
  bool withPost;
  DetailViewModelTypeEnum kind;
  unsigned filled;  // Nothing: a model without a post
};

// Each factory is held as a std::function of one signature, so a single test body can run them all
// and the table picks which one.
const DetailFactory newsFactory = &DetailViewModel::creatDetailViewModelFromNewsPosts;
const DetailFactory imagesFactory = &DetailViewModel::creatDetailViewModelFromImagesPosts;
const DetailFactory starFactory = &DetailViewModel::creatDetailViewModelFromStarPosts;
const DetailFactory fansFactory = &DetailViewModel::creatDetailViewModelFromFansPosts;
const DetailFactory topicFactory = &DetailViewModel::creatDetailViewModelFromTopicPosts;

// A post with every field a factory may copy, published three days before kDetailNow.
std::shared_ptr<Posts> everyFieldPost(int topicType) {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(QStringLiteral("p1"));
  posts->setTitle(QStringLiteral("标题"));
  posts->setSource(QStringLiteral("娱乐周刊"));
  posts->setTime(kDetailNow.toMSecsSinceEpoch() - kThreeDaysMs);
  posts->setCommentNum(7);
  // The same text is expected from contentURL() or from content(), depending on the kind's mask.
  posts->setContent(QStringLiteral("正文"));
  // Two separate albums: the lists are compared by pointer, so the model must hold these very
  // objects and not equal copies.
  posts->setImageAlbumList({std::make_shared<Album>(), std::make_shared<Album>()});
  posts->setPublisher(std::make_shared<LoginNetRespondBean>());
  posts->setTopicId(QStringLiteral("t3"));
  posts->setTopicName(QStringLiteral("舞台瞬间"));
  posts->setTopicType(TopicTypeEnum(topicType));
  return posts;
}

class DetailViewModelFactories : public ::testing::TestWithParam<DetailFactoryCase> {
 protected:
  // As a fixture member it is built before the test body, so the virtual time is already in place
  // when a factory makes the date text.
  ScopedVirtualScheduler clock{kDetailNow};
};

TEST_P(DetailViewModelFactories, MakeTheKindAndCopyItsFields) {
  const DetailFactoryCase& c = GetParam();
  const auto posts = c.withPost ? everyFieldPost(c.topicType) : nullptr;
  const auto model = c.factory(posts);
  // Stops the case here on null, since every later check dereferences the model.
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->detailViewModelType(), c.kind);
  // Taken from the expected mask and not from withPost: a fans post of type 7 is passed in, yet
  // the model must come back without it.
  const bool hasPost = c.filled != FieldNothing;
  EXPECT_EQ(model->posts(), hasPost ? posts : nullptr);
  EXPECT_EQ(model->postsId(), hasPost ? QStringLiteral("p1") : QString());

  // Checks both directions: a set bit demands the post's value, a clear one the default. For news
  // the mask is 31 and FieldContent is 32, so 31 & 32 = 0 and content() must be empty, although
  // the post has content.
  const auto expect = [&](DetailField field, const auto& actual, const auto& whenFilled, const auto& whenNot) {
    EXPECT_EQ(actual, (c.filled & field) ? whenFilled : whenNot) << "field bit " << field;
  };
  expect(FieldTitle, model->title(), QStringLiteral("标题"), QString());
  expect(FieldSouce, model->souce(), QStringLiteral("娱乐周刊"), QString());
  // Three days before 1 March 12:00 is 26 February 12:00, as February 2026 has 28 days.
  expect(FieldDate, model->date(), QStringLiteral("02-26 12:00"), QString());
  expect(FieldCommentNum, model->commentNum(), qint64(7), qint64(0));
  expect(FieldContentURL, model->contentURL(), QStringLiteral("正文"), QString());
  expect(FieldContent, model->content(), QStringLiteral("正文"), QString());
  // Arguments are evaluated before the mask is looked at, so hasPost has to guard the dereference
  // in rows that pass no post; the publisher check does the same.
  expect(FieldPictures, model->imageAlbumList(), hasPost ? posts->imageAlbumList() : QList<std::shared_ptr<Album>>(),
         QList<std::shared_ptr<Album>>());
  expect(FieldPublisher, model->publisher(), hasPost ? posts->publisher() : nullptr, std::shared_ptr<LoginNetRespondBean>());
  expect(FieldTopic, model->topicID(), QStringLiteral("t3"), QString());
  expect(FieldTopic, model->topicName(), QStringLiteral("舞台瞬间"), QString());
  // Expected to be zero for every kind, with or without a post: the height is not taken from the
  // post but set later.
  EXPECT_EQ(model->contentActualHeight(), 0.0);
}

// In the rows that fill nothing, News is just the zero kind. Without a post the star factory still
// gives Star, while the fans factory, which chooses by topic type, gives News as it does for an
// unknown type. The last argument turns each row's name into the test's name, so names must be
// unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SourceByTopicType, DetailViewModelFactories,
    ::testing::Values(
        // News, picture sets and the star's posts take their kind from the factory alone.
        DetailFactoryCase{"news", newsFactory, 1, true, DetailViewModelTypeEnumNews, kNewsDetailFields},
        DetailFactoryCase{"news_of_a_voice_type", newsFactory, 3, true, DetailViewModelTypeEnumNews, kNewsDetailFields},
        DetailFactoryCase{"images", imagesFactory, 1, true, DetailViewModelTypeEnumImages, kImagesDetailFields},
        DetailFactoryCase{"star_text", starFactory, 1, true, DetailViewModelTypeEnumStar, kStarDetailFields},
        DetailFactoryCase{"star_voice", starFactory, 3, true, DetailViewModelTypeEnumStar, kStarDetailFields},
        // Fans' and topic posts by topic type.
        DetailFactoryCase{"fans_text", fansFactory, 1, true, DetailViewModelTypeEnumFans, kFansDetailFields},
        DetailFactoryCase{"fans_text_without_weibo", fansFactory, 2, true, DetailViewModelTypeEnumFans, kFansDetailFields},
        DetailFactoryCase{"fans_voice", fansFactory, 3, true, DetailViewModelTypeEnumVoice, kFansDetailFields},
        DetailFactoryCase{"topic_text", topicFactory, 1, true, DetailViewModelTypeEnumTopic, kFansDetailFields},
        DetailFactoryCase{"topic_text_without_weibo", topicFactory, 2, true, DetailViewModelTypeEnumTopic, kFansDetailFields},
        DetailFactoryCase{"topic_voice", topicFactory, 3, true, DetailViewModelTypeEnumVoice, kFansDetailFields},
        // An unknown topic type: an empty model of kind 0 without a post.
        DetailFactoryCase{"fans_any_type", fansFactory, 0, true, DetailViewModelTypeEnumNews, FieldNothing},
        DetailFactoryCase{"fans_unknown_type", fansFactory, 7, true, DetailViewModelTypeEnumNews, FieldNothing},
        DetailFactoryCase{"topic_any_type", topicFactory, 0, true, DetailViewModelTypeEnumNews, FieldNothing},
        DetailFactoryCase{"topic_unknown_type", topicFactory, -1, true, DetailViewModelTypeEnumNews, FieldNothing},
        // No post at all: the factory's kind, nothing filled.
        DetailFactoryCase{"news_without_post", newsFactory, 0, false, DetailViewModelTypeEnumNews, FieldNothing},
        DetailFactoryCase{"star_without_post", starFactory, 0, false, DetailViewModelTypeEnumStar, FieldNothing},
        DetailFactoryCase{"fans_without_post", fansFactory, 0, false, DetailViewModelTypeEnumNews, FieldNothing}),
    [](const ::testing::TestParamInfo<DetailFactoryCase>& info) { return std::string(info.param.name); });

// The model keeps the listed post itself: its live counters show through posts() while commentNum
// stays what it was at the making; the news cell's measured height reaches the height's observers.
TEST(DetailViewModel, SharesThePostAndPublishesTheMeasuredHeight) {
  ScopedVirtualScheduler clock{kDetailNow};
  const auto posts = everyFieldPost(TopicTypeEnumTextAndPicture);
  const auto model = DetailViewModel::creatDetailViewModelFromNewsPosts(posts);
  // Changed after the model was made: the shared post now says 8, the model's own copy still 7.
  posts->setCommentNum(8);
  EXPECT_EQ(model->posts()->commentNum(), 8);
  EXPECT_EQ(model->commentNum(), 7);

  QList<double> heard;
  // Declared after heard and so destroyed before it; the observer tied to owner writes to heard by
  // reference.
  QObject owner;
  model->contentActualHeightObservable().observe(&owner, [&](const double& h) { heard << h; });
  // The height is set through the news view's interface and read back through the model, which
  // shows that both reach the same value.
  INewsDetailViewModel& newsView = *model;
  newsView.setContentActualHeight(1520.5);
  newsView.setContentActualHeight(1520.5);
  // Observing delivers the current 0.0 at once, and then each set is passed on, even the second
  // one with an unchanged value.
  EXPECT_EQ(heard, (QList<double>{0.0, 1520.5, 1520.5}));
  EXPECT_EQ(model->contentActualHeight(), 1520.5);
}

}  // namespace
