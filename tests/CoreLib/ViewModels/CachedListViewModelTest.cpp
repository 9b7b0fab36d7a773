// The cached-list view model against the sample server: pages merged by the list cache and read back
// from it, the last page, failures that leave the command usable, an empty list, and cancelling.

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// The postsType value that marks a news post in the sample data.
constexpr int kNewsType = 0;

// The list cache wired into the engine and the list builders, as start-up wires it, empty: a new
// one over empty folders, since a list cache reads its archives when made.
class CachedList : public SampleServerFixture {
 protected:
  // The seams are made after the base fixture is set up and, in TearDown, reset before it is torn
  // down, so the wiring never outlasts the fixture it was built on.
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams_ = std::make_unique<ScopedEngineSeams>();
    seams_->useTransport(nullptr).useListCache();
  }
  void TearDown() override {
    seams_.reset();
    SampleServerFixture::TearDown();
  }
  // Members are made in the order they are declared, so the folders are already fresh and empty
  // when the new list cache below reads its archives.
  ScopedFreshAppFolders folders_;
  ScopedFreshSingleton<CacheManageSingleton> listCache_;
  std::unique_ptr<ScopedEngineSeams> seams_;

  // A news list screen's view model.
 public:
  // Static and public because the scripted-answer fixture further down builds its view model here
  // too. The first argument makes the request for a direction, the second reads the merged list
  // back from the cache by its tag.
  static std::unique_ptr<CachedListViewModel> newsViewModel() {
    return std::make_unique<CachedListViewModel>(
        CachedListViewModel::pageRequest([](ListRequestDirectionEnum direction) {
          return PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(direction);
        }),
        CachedListViewModel::cachedListByTag(CacheTagEnumNewsPostsList));
  }

 protected:
  // Executes and waits until the execution ended; false when the command refused.
  bool run(CachedListViewModel& viewModel, ListRequestDirectionEnum direction) {
    // A command that is already executing refuses to start, and there is then nothing to wait for.
    // A wait that times out is recorded as a failure, but run() still returns true.
    if (!viewModel.requestCommand().execute(direction)) return false;
    EXPECT_TRUE(waitUntil([&] { return !viewModel.requestCommand().executing().get(); }));
    return true;
  }

  // The server's news ids, newest first, as its data holds them.
  QStringList serverNewsIds() {
    QList<QJsonObject> news;
    for (const QJsonValue& posts : server().dataValue("posts").toArray())
      if (posts["postsType"].toInt() == kNewsType) news << posts.toObject();
    // A stable sort leaves posts with the same createTime in the order of the server's data, so
    // the expected order is definite.
    std::stable_sort(news.begin(), news.end(), [](const QJsonObject& a, const QJsonObject& b) {
      return a["createTime"].toInteger() > b["createTime"].toInteger();
    });
    QStringList ids;
    for (const QJsonObject& posts : news) ids << posts["id"].toString();
    return ids;
  }

  static QStringList ids(const CachedListViewModel& viewModel) {
    QStringList ids;
    for (const auto& posts : viewModel.listOf<Posts>()) ids << posts->postsId();
    return ids;
  }

  ScopedVirtualScheduler clock;
};

TEST_F(CachedList, RefreshThenMorePagesUntilTheLastOne) {
  const QStringList all = serverNewsIds();
  // The steps below show ten, twenty and then all rows. The third page is the last one, so the
  // sample has to hold from 21 to 30 news posts.
  ASSERT_GT(all.size(), 20) << "the sample data holds more than two pages of news";
  auto viewModel = newsViewModel();
  QList<CachedListViewModel::Page> answers;
  viewModel->requestCommand().values().subscribe([&](const CachedListViewModel::Page& page) { answers << page; });

  struct Step {
    ListRequestDirectionEnum direction;
    int expectedCount;
    bool expectedLastPage;
  };
  const int total = int(all.size());
  // The closing refresh expects the full list and still the last page: the first page is merged
  // into the cached rows and does not replace them, so the user does not fall back to ten.
  for (const Step& step : {Step{ListRequestDirectionEnumRefresh, 10, false}, Step{ListRequestDirectionEnumMore, 20, false},
                           Step{ListRequestDirectionEnumMore, total, true},
                           Step{ListRequestDirectionEnumRefresh, total, true}}) {
    ASSERT_TRUE(run(*viewModel, step.direction));
    EXPECT_EQ(ids(*viewModel), all.mid(0, step.expectedCount)) << "after direction " << step.direction;
    EXPECT_EQ(viewModel->isLastPage(), step.expectedLastPage) << "after direction " << step.direction;
  }
  ASSERT_EQ(answers.size(), 4);
  EXPECT_EQ(answers[1]->list().size(), 10) << "each answer is one page; the view model shows the merged list";
  // The view model shows what the cache holds, the same shared posts.
  EXPECT_EQ(viewModel->list(), CacheManageSingleton::sharedInstance().newsPostsList()->list());
}

// A screen's own view model: its own command name and rows built from the read-back list.
class NewsTitlesViewModel : public CachedListViewModel {
 public:
  NewsTitlesViewModel()
      : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                              return PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(
                                  direction);
                            }),
                            cachedListByTag(CacheTagEnumNewsPostsList)) {}
  // Another name for the inherited command, not a second one, so subscribing here is the same as
  // subscribing to requestCommand().
  RequestCommand& requestNewsListCommand() { return requestCommand(); }
  QStringList newsTitles;

  // The base runs first because listOf() has to return the newly read list before the titles are
  // built from it. That list is the whole merged one, so the old titles are cleared; otherwise
  // they would appear again after each page.
  void transformViewModel() override {
    CachedListViewModel::transformViewModel();
    newsTitles.clear();
    for (const auto& posts : listOf<Posts>()) newsTitles << posts->title();
  }
};

TEST_F(CachedList, LaterSubscribersFindTheRowsAlreadyBuilt) {
  NewsTitlesViewModel viewModel;
  QStringList titlesWhenAnswered;
  // Copies the titles at the moment the answer is heard. If the rows were built after the values
  // went out, the copy would be empty and the size check below would fail.
  viewModel.requestNewsListCommand().values().subscribe(
      [&](const CachedListViewModel::Page&) { titlesWhenAnswered = viewModel.newsTitles; });
  ASSERT_TRUE(run(viewModel, ListRequestDirectionEnumRefresh));
  ASSERT_EQ(titlesWhenAnswered.size(), 10);
  EXPECT_EQ(titlesWhenAnswered.first(), viewModel.listOf<Posts>().first()->title());
  EXPECT_FALSE(titlesWhenAnswered.first().isEmpty());
}

TEST_F(CachedList, AFailureLeavesTheRowsAndTheCommandUsable) {
  struct Case {
    const char* name;
    // Changes what the server answers to "news", and is called after a first page has loaded
    // normally.
    std::function<void(SampleServer&)> breakNews;
    // The expected code comes from a different layer in each row: the status in the server's body,
    // the HTTP status, and the engine's own code for a body that is not JSON.
    qint64 expectedCode;
  };
  const Case cases[] = {
      {"server refusal", [](SampleServer& s) { s.answerStatus("news", 300001, "服务器繁忙"); }, 300001},
      {"HTTP error", [](SampleServer& s) { s.answerHttpError("news", 500); }, 500},
      {"not JSON", [](SampleServer& s) { s.answerBody("news", "<html>oops</html>", "text/html"); },
       ErrorCodeEnumNotDictionary},
  };
  for (const Case& c : cases) {
    // The cases share one cache, and each ends with twenty rows. If those stayed, the last More of
    // the next case would load a third page and the count of 20 would fail.
    CacheManageSingleton::sharedInstance().reloadFromDevice();
    server().clearOverrides();
    auto viewModel = newsViewModel();
    QList<ErrorBean> errors;
    // Subscribed before the refresh that works, so the single error counted below also shows that
    // the refresh reported none.
    viewModel->requestCommand().errors().subscribe([&](const ErrorBean& error) { errors << error; });
    ASSERT_TRUE(run(*viewModel, ListRequestDirectionEnumRefresh)) << c.name;
    const QStringList before = ids(*viewModel);

    c.breakNews(server());
    ASSERT_TRUE(run(*viewModel, ListRequestDirectionEnumMore)) << c.name;
    ASSERT_EQ(errors.size(), 1) << c.name;
    EXPECT_EQ(errors.first().errorCode(), c.expectedCode) << c.name;
    EXPECT_EQ(ids(*viewModel), before) << c.name;
    EXPECT_TRUE(viewModel->isHasCache()) << c.name;

    server().clearOverrides();
    ASSERT_TRUE(run(*viewModel, ListRequestDirectionEnumMore)) << c.name << ": the command runs again";
    // The failed page was not skipped: ten rows plus the page that failed before make 20.
    EXPECT_EQ(ids(*viewModel).size(), 20) << c.name;
  }
}

TEST_F(CachedList, AnEmptyListReadsBackEmpty) {
  // Takes out the news and keeps the other kinds of posts, so the server still answers normally,
  // with an empty page.
  server().updateData([](SampleData& data) {
    QJsonArray withoutNews;
    for (const QJsonValue& posts : data.value("posts").toArray())
      if (posts["postsType"].toInt() != kNewsType) withoutNews.append(posts);
    data.setValue("posts", withoutNews);
  });
  auto viewModel = newsViewModel();
  int answers = 0;
  viewModel->requestCommand().values().subscribe([&](const CachedListViewModel::Page&) { ++answers; });
  ASSERT_TRUE(run(*viewModel, ListRequestDirectionEnumRefresh));
  // An empty page is still an answer and reaches the subscribers once; the cache just counts as
  // having nothing for this list.
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(viewModel->list().isEmpty());
  EXPECT_FALSE(viewModel->isHasCache());
}

TEST_F(CachedList, OnePageAtATimeAndCancellingEndsIt) {
  auto viewModel = newsViewModel();
  int answers = 0;
  viewModel->requestCommand().values().subscribe([&](const CachedListViewModel::Page&) { ++answers; });
  ASSERT_TRUE(viewModel->requestCommand().execute(ListRequestDirectionEnumRefresh));
  EXPECT_FALSE(viewModel->requestCommand().execute(ListRequestDirectionEnumMore)) << "a second page waits its turn";

  viewModel->cancelCommand().execute(0);
  // Read without waiting: the command is free again as soon as the cancel returns.
  EXPECT_FALSE(viewModel->requestCommand().executing().get());

  // The cancelled request stops where it is, at the server or before it. The next page's answer
  // comes; the cancelled one never does, nor its side effects.
  ASSERT_TRUE(run(*viewModel, ListRequestDirectionEnumRefresh));
  // The subscription has been there since before the cancelled request, so a late answer from that
  // one would make this 2.
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(ids(*viewModel), serverNewsIds().mid(0, 10));
}

// The same view model over scripted answers in virtual time, where "before the answer" is exact,
// with an empty list cache as above.
class CachedListOverScriptedAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    seams.useTransport(netLayer).useListCache();
  }

  // The order of the members matters: the folders come before the cache that reads them, and the
  // seams come last, so they are destroyed first, while the cache, clock and net layer they use
  // still exist.
  ScopedFreshAppFolders folders;
  ScopedFreshSingleton<CacheManageSingleton> listCache;
  ScopedVirtualScheduler clock;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

TEST_F(CachedListOverScriptedAnswers, CancellingOrDestroyingTheViewModelCancelsTheTransfer) {
  struct Case {
    const char* name;
    // Takes the owning pointer by reference, so that a case can destroy the view model and not
    // just call it.
    std::function<void(std::unique_ptr<CachedListViewModel>&)> endEarly;
  };
  const Case cases[] = {
      {"cancel command", [](auto& viewModel) { viewModel->cancelCommand().execute(0); }},
      {"view model destroyed", [](auto& viewModel) { viewModel.reset(); }},
  };
  for (const Case& c : cases) {
    netLayer->enqueueAnswer(ScriptedNetLayer::body(
        R"({"status":1,"msg":"","data":{"isLastPage":true,"list":[{"id":"n1","postsType":0,"createTime":100}]}})", 200));
    auto viewModel = CachedList::newsViewModel();
    int answers = 0;
    viewModel->requestCommand().values().subscribe([&answers](const CachedListViewModel::Page&) { ++answers; });
    ASSERT_TRUE(viewModel->requestCommand().execute(ListRequestDirectionEnumRefresh)) << c.name;
    // Holds the transfer's handle independently of the view model, which the second case destroys.
    // The last handle is the right one because both cases go through the same net layer.
    const auto transfer = std::dynamic_pointer_cast<INetRequestIsCancelled>(netLayer->handles().last());

    c.endEarly(viewModel);
    // Checked before virtual time moves on, so the cancel has to reach the transfer at once.
    EXPECT_TRUE(transfer->isCancelled()) << c.name;
    // Gives a transfer that had gone on regardless the time to deliver its answer.
    clock.advance(200);
    EXPECT_EQ(answers, 0) << c.name;
    // Looks at the cache directly, because after the second case there is no view model left to
    // ask.
    EXPECT_FALSE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumNewsPostsList))
        << c.name << ": a cancelled answer leaves no side effects";
  }
}

}  // namespace
