// The detail requests against the sample server: which kind of model each answer becomes (a topic's
// post comes back as kind 3 or 5), the news body, cancelling, and the empty model of an unknown topic
// type, whose refresh fails with an error like any failed request.

#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "CoreLib/ViewModels/PostsDetailViewModel.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace {

using DetailRequest = PostsDetailViewModel::Request;
using PostPredicate = std::function<bool(const QJsonObject&)>;

// A post without the picture list counts as zero, because a missing JSON value converts to an
// empty array.
int pictureCountOf(const QJsonObject& post) { return int(post.value("imageAlbumList").toArray().size()); }
// An argument left out matches anything: postOf(3, 1, 9) wants type 3, topic type 1 and nine
// pictures, while postOf(3, 3) takes any number of pictures. The lambda captures by value because
// the table below keeps the predicates long after this call has returned.
PostPredicate postOf(int postsType, std::optional<int> topicType = std::nullopt, std::optional<int> pictures = std::nullopt) {
  return [=](const QJsonObject& p) {
    return p.value("postsType").toInt() == postsType && (!topicType || p.value("topicType").toInt() == *topicType) &&
           (!pictures || pictureCountOf(p) == *pictures);
  };
}

class DetailRequests : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // The list cache takes the answers' side effects, as start-up wires it.
    seams().useListCache();
  }

  // Returns the first match in the server's order. A method with a return value cannot use ASSERT,
  // so a missing post is recorded as a failure and an empty object is returned; the caller then
  // has to stop on the empty id.
  QJsonObject samplePost(const PostPredicate& matches) {
    for (const QJsonValue& v : server().dataValue("posts").toArray())
      if (matches(v.toObject())) return v.toObject();
    ADD_FAILURE() << "the sample data holds no such post";
    return {};
  }

  // Executes and waits until the execution ended; false when the command refused.
  bool run(PostsDetailViewModel::RequestCommand& command, const DetailRequest& request) {
    if (!command.execute(request)) return false;
    // An execution ends with an answer or with an error, so true means only that the command
    // accepted the request. Callers check for the error themselves. A timeout is reported here but
    // does not change the result.
    EXPECT_TRUE(waitUntil([&] { return !command.executing().get(); }));
    return true;
  }
};

// Names the command to use, because the commands belong to a view model that does not exist yet
// when the table is built.
enum class DetailFetch { Posts, NewImages };

struct DetailFetchCase {
  const char* name;
  DetailFetch command;
  // The type sent in the request, which may differ from the stored post's own: topic_text asks
  // with 4 for a post the sample holds as type 3.
  qint64 postsType;
  PostPredicate post;
  const char* path;
  std::optional<DetailViewModelTypeEnum> kind;  // none: the model in place stays
};

class DetailFetchAnswers : public DetailRequests, public ::testing::WithParamInterface<DetailFetchCase> {};

TEST_P(DetailFetchAnswers, BecomeTheModelOfTheirKind) {
  const DetailFetchCase& c = GetParam();
  const QJsonObject post = samplePost(c.post);
  const QString id = post.value("id").toString();
  ASSERT_FALSE(id.isEmpty());
  PostsDetailViewModel viewModel;
  // A recognisable model is put in place first, so that the case without a kind can tell a model
  // left alone from one cleared or replaced.
  const auto before = std::make_shared<DetailViewModel>();
  viewModel.setDetailViewModel(before);
  std::shared_ptr<DetailViewModel> whenAnswered;
  auto& command = c.command == DetailFetch::Posts ? viewModel.requestPostsDetailCommand() : viewModel.requestNewImagesDetailCommand();
  // Reads the view model during delivery, not afterwards, which is the only way to see whether the
  // new model was set before the subscribers were called.
  command.values().subscribe([&](const PostsDetailViewModel::Answer&) { whenAnswered = viewModel.detailViewModel(); });
  std::optional<ErrorBean> failure;
  command.errors().subscribe([&](const ErrorBean& e) { failure = e; });

  ASSERT_TRUE(run(command, DetailRequest{c.postsType, id, post.value("topicId").toString()}));
  ASSERT_FALSE(failure) << failure->errorMessage().toStdString();
  const auto sent = server().lastRequestTo(c.path);
  ASSERT_TRUE(sent) << "asked " << c.path;
  EXPECT_EQ(sent->fields.value("postId"), id);
  EXPECT_FALSE(sent->fields.contains("topicId")) << "the topic id is only the list cache's";

  const auto model = viewModel.detailViewModel();
  EXPECT_EQ(whenAnswered, model) << "the screen's handler finds the new model in place";
  if (!c.kind) {
    EXPECT_EQ(model, before);
    return;
  }
  ASSERT_NE(model, before);
  EXPECT_EQ(model->detailViewModelType(), *c.kind);
  ASSERT_NE(model->posts(), nullptr);
  // The post in the model carries the type that was asked for: topic_top finds a post stored as
  // type 3, asks with 6 and expects 6 here.
  EXPECT_EQ(model->posts()->postsType(), c.postsType);
  EXPECT_EQ(model->postsId(), id);
  // A news model lists no pictures whatever the sample post holds; the other kinds list as many as
  // the post has.
  EXPECT_EQ(model->imageAlbumList().size(), *c.kind == DetailViewModelTypeEnumNews ? 0 : pictureCountOf(post));
  // This and the checks after it rely on the numeric order of the kinds: the topic id is expected
  // from the fans' kind upwards, the publisher from the star's kind upwards, and the title only up
  // to the picture set. A kind inserted between them would silently fall on one side of these
  // limits.
  const bool hasTopic = *c.kind >= DetailViewModelTypeEnumFans;
  EXPECT_EQ(model->topicID(), hasTopic ? post.value("topicId").toString() : QString());
  EXPECT_EQ(model->publisher() != nullptr, *c.kind >= DetailViewModelTypeEnumStar);
  EXPECT_EQ(model->title(), *c.kind <= DetailViewModelTypeEnumImages ? post.value("title").toString() : QString());
}

// For a fans' post the topic type decides the kind: 1 and 2 become the fans' kind, 3 the voice
// kind. A star's post stays the star's kind with topic type 1 as well as 3. The case names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AgainstSampleServer, DetailFetchAnswers,
    ::testing::Values(
        DetailFetchCase{"news", DetailFetch::Posts, 0, postOf(0), "newsdetail", DetailViewModelTypeEnumNews},
        DetailFetchCase{"picture_set_of_9", DetailFetch::Posts, 1, postOf(1, std::nullopt, 9), "gallerydetail",
                        DetailViewModelTypeEnumImages},
        DetailFetchCase{"star_text", DetailFetch::Posts, 2, postOf(2, 1, 4), "activitydetail", DetailViewModelTypeEnumStar},
        DetailFetchCase{"star_voice", DetailFetch::Posts, 2, postOf(2, 3), "activitydetail", DetailViewModelTypeEnumStar},
        DetailFetchCase{"fans_text", DetailFetch::Posts, 3, postOf(3, 1, 9), "activitydetail", DetailViewModelTypeEnumFans},
        DetailFetchCase{"fans_text_without_weibo", DetailFetch::Posts, 3, postOf(3, 2), "activitydetail",
                        DetailViewModelTypeEnumFans},
        DetailFetchCase{"fans_voice", DetailFetch::Posts, 3, postOf(3, 3), "activitydetail", DetailViewModelTypeEnumVoice},
        // A topic feed's post never comes back as kind 4.
        DetailFetchCase{"topic_text", DetailFetch::Posts, 4, postOf(3, 1, 3), "activitydetail", DetailViewModelTypeEnumFans},
        DetailFetchCase{"topic_voice", DetailFetch::Posts, 4, postOf(3, 3), "activitydetail", DetailViewModelTypeEnumVoice},
        DetailFetchCase{"topic_top", DetailFetch::Posts, 6, postOf(3, 2), "activitydetail", DetailViewModelTypeEnumFans},
        DetailFetchCase{"picture_set_refresh", DetailFetch::NewImages, 1, postOf(1, std::nullopt, 1), "gallerydetail",
                        DetailViewModelTypeEnumImages},
        DetailFetchCase{"picture_set_refresh_of_a_topic_post", DetailFetch::NewImages, 4, postOf(3, 3), "activitydetail",
                        DetailViewModelTypeEnumVoice},
        // The picture-set refresh knows no kind of post beyond 4: the model in place stays.
        DetailFetchCase{"picture_set_refresh_of_type_6", DetailFetch::NewImages, 6, postOf(3, 1), "activitydetail",
                        std::nullopt}),
    [](const ::testing::TestParamInfo<DetailFetchCase>& info) { return std::string(info.param.name); });

// A fans' post of a topic type the app does not know becomes the empty model of kind 0 without a
// post. Refreshing it, by either fetch or by its news body, is refused before anything is sent and
// arrives as the command's error; the commands stay usable.
TEST_F(DetailRequests, AnUnknownTopicTypeGivesAnEmptyModelWhoseRefreshFailsCleanly) {
  // The id is taken while the post still has topic type 1, since the predicate would no longer
  // find it after the change below.
  const QString id = samplePost(postOf(3, 1)).value("id").toString();
  server().updateData([&](SampleData& data) {
    QJsonArray posts = data.value("posts").toArray();
    // Converting to an object makes a copy, so the changed object is assigned back through the
    // reference and the array is then stored back into the data. Without either step the server
    // would go on sending the old topic type.
    for (QJsonValueRef v : posts) {
      QJsonObject p = v.toObject();
      if (p.value("id").toString() == id) p["topicType"] = 9;
      v = p;
    }
    data.setValue("posts", posts);
  });
  PostsDetailViewModel viewModel;
  // The first fetch is not an error: the answer arrives and a model is set, only without a post in
  // it.
  ASSERT_TRUE(run(viewModel.requestPostsDetailCommand(), DetailRequest{3, id, {}}));
  const auto empty = viewModel.detailViewModel();
  ASSERT_NE(empty, nullptr);
  // Kind 0 is also the kind of real news, so the kind alone does not reveal an empty model; the
  // null post does.
  EXPECT_EQ(empty->detailViewModelType(), DetailViewModelTypeEnumNews);
  EXPECT_EQ(empty->posts(), nullptr);

  QList<ErrorBean> errors;
  int answers = 0;
  // Subscribed only after the first fetch, so that its answer is not counted and the zero below
  // speaks for the refreshes alone.
  for (auto* command : {&viewModel.requestPostsDetailCommand(), &viewModel.requestNewImagesDetailCommand()}) {
    command->errors().subscribe([&](const ErrorBean& e) { errors << e; });
    command->values().subscribe([&](const PostsDetailViewModel::Answer&) { ++answers; });
  }
  NewsDetailViewModel news;
  news.setDetailViewModel(empty);
  news.requestNewsDetailCommand().errors().subscribe([&](const ErrorBean& e) { errors << e; });
  // Forgets the first fetch's request; otherwise the check that nothing was sent could not hold.
  server().clearRequests();

  const DetailRequest refresh = PostsDetailViewModel::requestOfDetailViewModel(empty);
  // The command accepts the request and returns true; the missing id shows up only in the error
  // stream. The checks follow without any waiting, so the errors must have arrived by the time
  // these calls return.
  EXPECT_TRUE(viewModel.requestPostsDetailCommand().execute(refresh));
  EXPECT_TRUE(viewModel.requestNewImagesDetailCommand().execute(refresh));
  EXPECT_TRUE(news.requestNewsDetailCommand().execute(news.detailViewModel()->postsId()));
  // No model at all refreshes the same way.
  EXPECT_TRUE(viewModel.requestPostsDetailCommand().execute(PostsDetailViewModel::requestOfDetailViewModel(nullptr)));

  // Two errors come from the post command, one from the picture-set command and one from the news
  // command. The post command could take its second request only because the first had already
  // ended.
  ASSERT_EQ(errors.size(), 4);
  for (const ErrorBean& e : errors) {
    EXPECT_EQ(e.errorCode(), 1005);
    EXPECT_EQ(e.errorMessage(), QStringLiteral("丢失关键参数 : postsId"));
  }
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(server().requests().empty()) << "nothing was sent";
  // A failed refresh leaves the model in place instead of clearing it.
  EXPECT_EQ(viewModel.detailViewModel(), empty);
  EXPECT_TRUE(news.newsHtmlString().isEmpty());

  // Still usable.
  ASSERT_TRUE(run(viewModel.requestPostsDetailCommand(), DetailRequest{0, QStringLiteral("n1"), {}}));
  EXPECT_EQ(viewModel.detailViewModel()->postsId(), QStringLiteral("n1"));
}

// The news body arrives into newsHtmlString before the screen's handler runs; a second execution
// while one runs is refused; cancelling ends the running request and nothing of it arrives.
TEST_F(DetailRequests, NewsBodyArrivesAndCancelledRequestsSayNothing) {
  NewsDetailViewModel news;
  // Filled inside the handler and compared with the final body later, which shows that the body
  // was stored before the handler ran.
  QString bodyWhenAnswered;
  int newsAnswers = 0;
  news.requestNewsDetailCommand().values().subscribe([&](const NewsDetailViewModel::Answer&) {
    bodyWhenAnswered = news.newsHtmlString();
    ++newsAnswers;
  });
  ASSERT_TRUE(news.requestNewsDetailCommand().execute(QStringLiteral("n2")));
  EXPECT_FALSE(news.requestNewsDetailCommand().execute(QStringLiteral("n3"))) << "one at a time";
  news.cancelRequestNewsDetailCommand().execute(0);
  // The cancel takes effect at once, with no waiting; the next execute relies on that, as a
  // running command would refuse it.
  EXPECT_FALSE(news.requestNewsDetailCommand().executing().get());
  ASSERT_TRUE(news.requestNewsDetailCommand().execute(QStringLiteral("n1")));
  ASSERT_TRUE(waitUntil([&] { return !news.requestNewsDetailCommand().executing().get(); }));
  EXPECT_EQ(newsAnswers, 1) << "the cancelled request for n2 never answered";
  EXPECT_EQ(bodyWhenAnswered, news.newsHtmlString());
  // The text belongs to n1, so nothing of the cancelled n2 has ended up in the body.
  EXPECT_TRUE(news.newsHtmlString().contains(QStringLiteral("穆星遥新闻第1期")));
  EXPECT_GT(news.newsHtmlString().size(), 1000) << "the long sample body";

  // One cancel command ends either fetch of the post view model.
  PostsDetailViewModel viewModel;
  // Both commands write into one list, so an answer that slipped through from either would show up
  // in the final comparison.
  QStringList answered;
  for (auto* command : {&viewModel.requestPostsDetailCommand(), &viewModel.requestNewImagesDetailCommand()})
    command->values().subscribe([&](const PostsDetailViewModel::Answer& a) { answered << a->posts()->postsId(); });
  for (auto* command : {&viewModel.requestPostsDetailCommand(), &viewModel.requestNewImagesDetailCommand()}) {
    ASSERT_TRUE(command->execute(DetailRequest{1, QStringLiteral("g2"), {}}));
    EXPECT_FALSE(command->execute(DetailRequest{1, QStringLiteral("g3"), {}}));
    // The same cancel command is used in both rounds, although a different fetch is running in
    // each.
    viewModel.cancelRequestPostsDetailCommand().execute(0);
    EXPECT_FALSE(command->executing().get());
  }
  ASSERT_TRUE(run(viewModel.requestNewImagesDetailCommand(), DetailRequest{1, QStringLiteral("g4"), {}}));
  // The g2 requests were cancelled and the g3 ones refused, once per command, so g4 is the only
  // answer. It also shows that the picture-set command still works after being cancelled.
  EXPECT_EQ(answered, QStringList{"g4"});
  EXPECT_EQ(viewModel.detailViewModel()->imageAlbumList().size(), 9);
}

}  // namespace
