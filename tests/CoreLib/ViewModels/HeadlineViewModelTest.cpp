// The home tab's row models and view models: the texts of news rows and itinerary entries, the
// months of the itinerary and the month shown first, and read marks kept by the list cache.

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Travel.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/HeadlineViewModel.h"
#include "CoreLib/ViewModels/ItinerarysViewModel.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Tuesday 10 March 2026, 12:00 in the tests' time zone (Asia/Shanghai).
const QDateTime kHeadlineNoon(QDate(2026, 3, 10), QTime(12, 0));

// Seconds are the unit that setTime() and monthTitle() take, while the JSON fields hold
// milliseconds, so callers that build JSON multiply by 1000.
qint64 headlineSeconds(const QDateTime& at) { return at.toSecsSinceEpoch(); }

// Builds the model through its JSON form, as an answer would. The instant is written after `more`
// is copied, so a "time" key in `more` is overwritten; the other keys pass through unchanged.
std::shared_ptr<Travel> travelAt(const QDateTime& at, const QJsonObject& more = {}) {
  QJsonObject json = more;
  json["time"] = at.toMSecsSinceEpoch();
  return makeModel<Travel>(json);
}

TEST(NewsViewModelTexts, AgeOfThePostInWordsThenMonthAndDay) {
  // Holds "now" at noon for the whole test. The expected texts are relative to it and would change
  // with the hour of the run without it.
  ScopedVirtualScheduler clock(kHeadlineNoon);
  // The last two rows turn on the date rather than on the hours alone: 30 hours before Tuesday
  // noon is Monday 06:00, hence 昨天, and three full days before it is 7 March, hence 03-07.
  const struct {
    qint64 secondsAgo;
    QString text;
  } cases[] = {
      {30, QStringLiteral("刚刚")},
      {5 * 60, QStringLiteral("5分钟前")},
      {3 * 3600, QStringLiteral("3小时前")},
      {30 * 3600, QStringLiteral("昨天")},
      {3 * 24 * 3600, QStringLiteral("03-07")},
  };
  for (const auto& c : cases) {
    // The age is taken off in seconds and the result scaled to milliseconds: for 5 * 60 the post's
    // time is noon less 300 s, times 1000. "coverImageUrl" and "isRead" are left out on purpose,
    // as the checks below cover their defaults.
    QJsonObject json{{"id", "n1"}, {"title", "标题"}, {"source", "来源"}, {"commentNum", 7},
                     {"time", (headlineSeconds(kHeadlineNoon) - c.secondsAgo) * 1000}};
    const NewsViewModel row(makeModel<Posts>(json));
    EXPECT_EQ(row.newsTime(), c.text) << c.secondsAgo;
    EXPECT_EQ(row.newsId(), "n1");
    EXPECT_EQ(row.newsTitle(), "标题");
    EXPECT_EQ(row.newsSource(), "来源");
    EXPECT_EQ(row.commentNum(), 7);
    EXPECT_TRUE(row.imageUrl().isEmpty()) << "no cover, no picture";
    EXPECT_FALSE(row.isRead());
  }
}

TEST(NewsViewModelTexts, RowsFollowTheListAndHoldTheCachedPostItself) {
  auto withCover = makeModel<Posts>(QJsonObject{{"id", "a"}, {"coverImageUrl", "http://x/c.png"}, {"isRead", true}});
  auto without = makeModel<Posts>(QJsonObject{{"id", "b"}});
  // One row is expected for each post, in the same order: "a" becomes row 0 and "b" row 1.
  const auto rows = NewsViewModel::toViewModelsFromDataModles({withCover, without});
  ASSERT_EQ(rows.size(), 2);
  // This compares shared pointers, so an equal copy of the post would fail. The row has to refer
  // to the very object it was made from.
  EXPECT_EQ(rows[0]->newsPosts(), withCover);
  EXPECT_EQ(rows[0]->imageUrl(), "http://x/c.png");
  EXPECT_TRUE(rows[0]->isRead());
  EXPECT_EQ(rows[1]->newsId(), "b");
}

TEST(ItineraryViewModelTexts, PlaceAgainstTodayFollowsTheTime) {
  ScopedVirtualScheduler clock(kHeadlineNoon);
  const QDate today = kHeadlineNoon.date();
  // The result is the sign of the day's distance from today, not of the distance from now.
  // 23:59:59 today is almost 12 hours ahead and gives 0, one second later gives 1, and 23:59:59
  // yesterday gives -1.
  const struct {
    QDateTime at;
    int comparisonResult;
  } cases[] = {
      {QDateTime(today, QTime(12, 0)), 0},
      {QDateTime(today, QTime(0, 0, 1)), 0},
      {QDateTime(today, QTime(23, 59, 59)), 0},  // the day's end instant still counts as today
      {QDateTime(today.addDays(1), QTime(0, 0)), 1},
      {QDateTime(today.addDays(-1), QTime(23, 59, 59)), -1},
      {QDateTime(today.addDays(-1), QTime(12, 0)), -1},
      {QDateTime(today.addDays(3), QTime(9, 0)), 1},
  };
  for (const auto& c : cases) {
    ItineraryViewModel entry;
    // Setting the time is enough: the entry needs no Travel behind it to be placed against today.
    entry.setTime(headlineSeconds(c.at));
    EXPECT_EQ(entry.comparisonResult(), c.comparisonResult) << c.at.toString().toStdString();
  }
  EXPECT_EQ(ItineraryViewModel().comparisonResult(), -1) << "a new entry stands at time 0";
}

TEST(ItineraryViewModelTexts, NextEntryAndListEntryFillTheirOwnTexts) {
  ScopedVirtualScheduler clock(kHeadlineNoon);
  // The instant is 4 days and 16.5 hours before the clock's noon. The expected "5天前" therefore
  // counts dates, 10 less 5, where whole 24-hour spans would give 4.
  const auto travel = travelAt(QDateTime(QDate(2026, 3, 5), QTime(19, 30)),
                               {{"id", "t1"}, {"event", "演唱会"}, {"travelTime", "19:30"}, {"location", "上海"},
                                {"category", "演出"}, {"eventImageUrl", "http://x/e.png"}});
  const auto next = ItineraryViewModel::nextItineraryFromTravel(travel.get());
  EXPECT_EQ(next->travelEvent(), "演唱会");
  EXPECT_EQ(next->travelNextTime(), "5天前");
  EXPECT_EQ(next->travelTimeFromToday(), next->travelNextTime());
  // isNull() is stricter than isEmpty(): a weekday set to "" would fail here.
  EXPECT_TRUE(next->travelWeek().isNull()) << "the home page's entry has no weekday";
  EXPECT_EQ(next->travelDay(), "05");
  EXPECT_EQ(next->travelMonth(), "03");
  EXPECT_EQ(next->travelYear(), "2026");
  EXPECT_EQ(next->travelTime(), "19:30");
  EXPECT_EQ(next->travelLocation(), "上海");
  EXPECT_EQ(next->travelType(), "演出");
  EXPECT_EQ(next->travelId(), "t1");
  EXPECT_EQ(next->eventImageUrl(), "http://x/e.png");
  EXPECT_EQ(next->comparisonResult(), -1);

  // The same Travel goes through the other factory, which fills the opposite pair of texts: the
  // weekday is set (5 March 2026 is a Thursday) and both relative texts stay empty. The date parts
  // are the same either way.
  const auto listed = ItineraryViewModel::itineraryFromTravel(*travel);
  EXPECT_EQ(listed->travelWeek(), "周四");
  EXPECT_TRUE(listed->travelNextTime().isEmpty());
  EXPECT_TRUE(listed->travelTimeFromToday().isEmpty());
  EXPECT_EQ(listed->travelDay(), "05");
}

TEST(ItineraryViewModelTexts, MissingEntryOrFieldsShowTheFallback) {
  ScopedVirtualScheduler clock(kHeadlineNoon);
  // A null travel still yields an entry, so callers can read it without a null check. Its time is
  // 0, which puts it before today.
  const auto nothing = ItineraryViewModel::nextItineraryFromTravel(nullptr);
  EXPECT_EQ(nothing->time(), 0);
  EXPECT_EQ(nothing->comparisonResult(), -1);
  EXPECT_TRUE(nothing->travelEvent().isEmpty());
  EXPECT_EQ(nothing->travelTime(), "暂无");
  EXPECT_EQ(nothing->travelLocation(), "暂无");
  EXPECT_EQ(nothing->travelType(), "暂无");
  // Time 0 is 08:00 on 1 January 1970 in Shanghai. In a zone west of Greenwich the same instant
  // falls on 31 December 1969, so this line depends on the tests' time zone.
  EXPECT_EQ(nothing->travelYear() + nothing->travelMonth() + nothing->travelDay(), "19700101") << "east of Greenwich";

  // Three kinds of missing text are covered at once: "travelTime" is an empty string, "location"
  // is a JSON null and "category" is not there at all. Each has to end in the same fallback.
  const auto blank = travelAt(kHeadlineNoon, {{"event", "见面会"}, {"travelTime", ""}, {"location", QJsonValue::Null}});
  const auto listed = ItineraryViewModel::itineraryFromTravel(*blank);
  // The entry does have an instant, noon today, and still shows the fallback: this text comes from
  // the "travelTime" field and is not formatted from "time".
  EXPECT_EQ(listed->travelTime(), "暂无");
  EXPECT_EQ(listed->travelLocation(), "暂无");
  EXPECT_EQ(listed->travelType(), "暂无");
  EXPECT_EQ(listed->comparisonResult(), 0);
}

// An itinerary answer with entries in the given months (each list: one entry per instant).
std::shared_ptr<TravelListNetRespondBean> itineraryOf(const QList<QList<QDateTime>>& months) {
  // Keys are the months' first instants in milliseconds, written as decimal text, and values are
  // the arrays of entries. With no months the loop is skipped and the answer holds an empty
  // object.
  QJsonObject list;
  for (const auto& entries : months) {
    // Each inner list needs at least one entry, since first() must not be called on an empty list.
    // The month's key comes from that first entry alone, so the others have to lie in the same
    // month.
    const QDate first = entries.first().date();
    const QDateTime monthStart(QDate(first.year(), first.month(), 1), QTime(0, 0));
    QJsonArray array;
    // The array keeps the order given by the caller, so a list may be passed unsorted to test the
    // sorting.
    for (const QDateTime& at : entries)
      array.append(QJsonObject{{"id", at.toString()}, {"event", "e"}, {"time", at.toMSecsSinceEpoch()}});
    list[QString::number(monthStart.toMSecsSinceEpoch())] = array;
  }
  auto answer = makeModel<TravelListNetRespondBean>(QJsonObject{{"list", list}});
  // Sorting is a separate step on the bean, done here by hand before a view model reads the
  // answer.
  answer->sortTravel();
  return answer;
}

TEST(ItinerarysViewModelMonths, TitlesEntriesAndTheMonthShownFirst) {
  ScopedVirtualScheduler clock(kHeadlineNoon);
  // The input is out of order twice: April stands before February and March, and 20 February
  // before 3 February. The titles and entries expected below are ascending, so they can't just
  // echo the input.
  const auto answer = itineraryOf({{QDateTime(QDate(2026, 4, 2), QTime(10, 0))},
                                   {QDateTime(QDate(2026, 2, 20), QTime(10, 0)), QDateTime(QDate(2026, 2, 3), QTime(8, 0))},
                                   {QDateTime(QDate(2026, 3, 10), QTime(20, 0))}});
  // The months end up as February 0, March 1, April 2. An entry of 10 March finds index 1. A null
  // entry, one at time 0 (January 1970) and one in July match no listed month, and all three fall
  // back to the last index, 2.
  const struct {
    const char* what;
    std::shared_ptr<ItineraryViewModel> recently;
    int selectedIndex;
  } cases[] = {
      {"no next entry: the latest month", nullptr, 2},
      {"next entry in March", ItineraryViewModel::nextItineraryFromTravel(travelAt(kHeadlineNoon).get()), 1},
      {"entry built from nothing", ItineraryViewModel::nextItineraryFromTravel(nullptr), 2},
      {"next entry in a month not listed",
       ItineraryViewModel::nextItineraryFromTravel(travelAt(QDateTime(QDate(2026, 7, 1), QTime(9, 0))).get()), 2},
  };
  for (const auto& c : cases) {
    // A new model for each case keeps an index chosen earlier from showing up as the result of the
    // next one.
    ItinerarysViewModel viewModel;
    // Before any answer the index is 0 although there are no months. It differs from kNoMonth,
    // which stands for an answer that had none.
    EXPECT_EQ(viewModel.selectedIndex().get(), 0);
    EXPECT_TRUE(viewModel.months().isEmpty());
    // The next entry goes in before the transformation, so that it is there when the index is
    // picked.
    viewModel.setRecentlyItinerary(c.recently);
    viewModel.transformViewModelFromTravelListNetRespondBean(*answer);
    EXPECT_EQ(viewModel.months(), (QStringList{"2026年02月", "2026年03月", "2026年04月"})) << c.what;
    EXPECT_EQ(viewModel.selectedIndex().get(), c.selectedIndex) << c.what;
    const auto months = viewModel.itineraryMonths();
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months[0].month, "2026年02月");
    ASSERT_EQ(months[0].itinerarys.size(), 2);
    EXPECT_EQ(months[0].itinerarys[0]->travelDay(), "03") << "earliest first";
    EXPECT_EQ(months[0].itinerarys[1]->travelDay(), "20");
    // The entry is at 20:00, eight hours after the clock's noon, and still counts as today.
    EXPECT_EQ(months[1].itinerarys[0]->comparisonResult(), 0) << "today";
    EXPECT_EQ(months[2].itinerarys[0]->comparisonResult(), 1);
    EXPECT_EQ(months[0].itinerarys[0]->comparisonResult(), -1);
  }
}

TEST(ItinerarysViewModelMonths, NoMonthsSelectNothing) {
  ItinerarysViewModel viewModel;
  viewModel.setRecentlyItinerary(ItineraryViewModel::nextItineraryFromTravel(nullptr));
  // An empty outer list makes an answer without months. The recent entry is set but has nothing to
  // match, so the fallback to the last month can't apply either.
  viewModel.transformViewModelFromTravelListNetRespondBean(*itineraryOf({}));
  EXPECT_TRUE(viewModel.months().isEmpty());
  EXPECT_TRUE(viewModel.itineraryMonths().isEmpty());
  EXPECT_EQ(viewModel.selectedIndex().get(), ItinerarysViewModel::kNoMonth);
}

TEST(ItinerarysViewModelMonths, TitleFollowsTheDeviceTimeZone) {
  // 1 March 00:00 in Shanghai is still February at Greenwich.
  const qint64 marchInShanghai = QDateTime(QDate(2026, 3, 1), QTime(0, 0)).toSecsSinceEpoch();
  // The argument is in seconds, unlike the month keys of an itinerary answer, which are
  // milliseconds.
  EXPECT_EQ(ItinerarysViewModel::monthTitle(marchInShanghai), "2026年03月");
  // The counter-check: the same instant is 16:00 on 28 February in UTC, so a title formatted in
  // UTC would name the wrong month.
  EXPECT_EQ(QDateTime::fromSecsSinceEpoch(marchInShanghai, Qt::UTC).toString("yyyy年MM月"), "2026年02月");
}

// Against the sample server, with the list cache wired in as start-up wires it.
class HeadlineViewModelFlow : public SampleServerFixture {
 protected:
  // The server fixture is set up first and the seams are laid over it. The requests are to be
  // answered by the sample server, so no scripted transport is handed in.
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams_ = std::make_unique<ScopedEngineSeams>();
    seams_->useTransport(nullptr).useListCache();
  }
  // Undoes SetUp in reverse: the seams go before the fixture they were laid over. They are held by
  // a unique_ptr so that they can end here, ahead of the members' own destruction.
  void TearDown() override {
    seams_.reset();
    SampleServerFixture::TearDown();
  }
  template <class C, class In>
  bool runCommand(C& command, const In& input) {
    // Returns false at once if the command refuses to start. Otherwise it waits for `executing` to
    // drop, which says that the run ended, not that the request succeeded, so callers check the
    // lists as well.
    if (!command.execute(input)) return false;
    return waitUntil([&] { return !command.executing().get(); });
  }
  // Each case starts from an empty list cache: a new one over empty folders, since a list cache
  // reads its archives when made.
  ScopedFreshAppFolders folders_;
  // Has to stay below folders_: members are built in the order of declaration, and the new cache
  // must already find the empty folders when it reads them.
  ScopedFreshSingleton<CacheManageSingleton> listCache_;
  std::unique_ptr<ScopedEngineSeams> seams_;
  // Built with the other members, so virtual time is in place before SetUp runs.
  ScopedVirtualScheduler clock;
};

TEST_F(HeadlineViewModelFlow, HomePageAndNewsReadBackFromTheCache) {
  HeadlineViewModel viewModel;
  EXPECT_TRUE(viewModel.newsList().isEmpty());
  // The entry is null until the first answer or cache read. After that it is an object, even when
  // there is no next travel.
  EXPECT_EQ(viewModel.itineraryViewModel(), nullptr);
  ASSERT_TRUE(runCommand(viewModel.requestHeadlineCommand(), 0));
  EXPECT_FALSE(viewModel.bannerList().isEmpty());
  ASSERT_NE(viewModel.itineraryViewModel(), nullptr);
  EXPECT_TRUE(viewModel.isHasNextTravel());
  EXPECT_FALSE(viewModel.itineraryViewModel()->travelEvent().isEmpty());
  ASSERT_TRUE(runCommand(viewModel.requestNewsListCommand(), ListRequestDirectionEnumRefresh));
  // Kept as a number because newsList() is different after the next request. Only growth is
  // checked, so the size of the second page doesn't matter.
  const int firstPage = int(viewModel.newsList().size());
  ASSERT_GT(firstPage, 0);
  ASSERT_TRUE(runCommand(viewModel.requestNewsListCommand(), ListRequestDirectionEnumMore));
  EXPECT_GT(viewModel.newsList().size(), firstPage);
}

TEST_F(HeadlineViewModelFlow, ReadMarksSurviveARestart) {
  QString readId;
  {
    HeadlineViewModel viewModel;
    ASSERT_TRUE(runCommand(viewModel.requestNewsListCommand(), ListRequestDirectionEnumRefresh));
    ASSERT_GE(viewModel.newsList().size(), 2);
    // Both ends of the range are tried: -1 and the size itself, one past the last row. Each
    // returns false instead of reaching into the list.
    EXPECT_FALSE(viewModel.setNewsToReadWithIndex(-1));
    EXPECT_FALSE(viewModel.setNewsToReadWithIndex(int(viewModel.newsList().size())));
    // The copy keeps the old rows alive, so no rebuilt row can take an old one's address.
    // Comparing the lists compares shared pointers, which makes a difference mean new row objects,
    // not changed contents.
    const auto before = viewModel.newsList();
    EXPECT_TRUE(viewModel.setNewsToReadWithIndex(1));
    EXPECT_NE(viewModel.newsList(), before) << "the rows are rebuilt";
    EXPECT_TRUE(viewModel.newsList()[1]->isRead());
    EXPECT_FALSE(viewModel.newsList()[0]->isRead());
    const auto after = viewModel.newsList();
    EXPECT_FALSE(viewModel.setNewsToReadWithIndex(1)) << "already read";
    EXPECT_EQ(viewModel.newsList(), after) << "nothing rebuilt";
    // Taken out before the scope closes, because the view model and its rows end there.
    readId = viewModel.newsList()[1]->newsId();
  }
  // The order matters: the mark is in memory until it is saved, and the reload then takes the
  // state from disk. Reloading first would lose the mark or prove nothing about the archive.
  CacheManageSingleton::saveMemoryCacheToDisk();
  CacheManageSingleton::sharedInstance().reloadFromDevice();

  HeadlineViewModel restarted;
  // Fills the rows from the list cache without a request, so the mark seen below can only come
  // from what was stored.
  restarted.cacheFromNewsList();
  ASSERT_GE(restarted.newsList().size(), 2);
  // The same post at the same index shows that the order of the list is kept along with the mark.
  EXPECT_EQ(restarted.newsList()[1]->newsId(), readId);
  EXPECT_TRUE(restarted.newsList()[1]->isRead());
  EXPECT_FALSE(restarted.newsList()[0]->isRead());
}

// A refresh whose answer is the last page of newer news puts it in front of the cached posts, so
// their read marks stay; a refresh that is not the last page replaces the list with the answer's
// posts, marks and all, though they are the same posts.
TEST_F(HeadlineViewModelFlow, ARefreshOfTheLastPageKeepsTheReadMarksAnyOtherDropsThem) {
  // Collects the first ten posts of type 0 from the sample data, to be sent again as a first page.
  // A post without "postsType" reads as 0 and is taken too. Once ten are held, the loop runs on
  // without adding.
  QJsonArray firstPage;
  for (const QJsonValue& v : server().dataValue("posts").toArray()) {
    QJsonObject post = v.toObject();
    if (post.value("postsType").toInt() != 0 || firstPage.size() == 10) continue;
    post.remove("newsHtmlString");
    firstPage.append(post);
  }
  ASSERT_EQ(firstPage.size(), 10);
  // A copy of the newest post under a new id and one minute (60000 ms) younger. "time" is copied
  // from "createTime" after the addition, so both carry the later instant.
  QJsonObject newer = firstPage.first().toObject();
  newer["id"] = "n0";
  newer["createTime"] = newer.value("createTime").toInteger() + 60000;
  newer["time"] = newer.value("createTime");
  const auto answer = [](const QJsonArray& list, bool isLastPage) {
    const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
    return QJsonDocument(envelope).toJson();
  };
  // In the first case n0 goes before the cached n1 and n2, and n2 keeps its mark. Its answer says
  // isLastPage true, yet the model must report false: that flag speaks of the newer news, not of
  // the end of the list. In the second case n1, n2, n3 come again as new posts, and n2 is unread.
  const struct {
    const char* name;
    QByteArray refreshAnswer;
    QStringList idsAfter;
    bool secondStillRead;
    bool isLastPageAfter;
  } cases[] = {
      {"the last page of newer news", answer({newer}, true), {"n0", "n1", "n2"}, true, false},
      {"the same news, not the last page", answer(firstPage, false), {"n1", "n2", "n3"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the previous case's scripted "news" answer would also serve the first refresh
    // below.
    server().clearOverrides();
    // The cached list is shared by all view models and outlives each of them, so it is emptied to
    // start every case from unread posts.
    CacheManageSingleton::sharedInstance().newsPostsList()->setList({});
    HeadlineViewModel viewModel;
    ASSERT_TRUE(runCommand(viewModel.requestNewsListCommand(), ListRequestDirectionEnumRefresh));
    ASSERT_GE(viewModel.newsList().size(), 3);
    ASSERT_EQ(viewModel.newsList()[1]->newsId(), "n2");
    ASSERT_TRUE(viewModel.setNewsToReadWithIndex(1));

    // Installed only after the first refresh has filled the list and n2 is marked, so that the
    // second refresh alone gets the scripted answer.
    server().answerBody("news", c.refreshAnswer);
    ASSERT_TRUE(runCommand(viewModel.requestNewsListCommand(), ListRequestDirectionEnumRefresh));
    const auto rows = viewModel.newsList();
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ((QStringList{rows[0]->newsId(), rows[1]->newsId(), rows[2]->newsId()}), c.idsAfter);
    // Found by id because its place differs: index 2 behind the new n0, index 1 when the list is
    // replaced.
    const auto second = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->newsId() == "n2"; });
    ASSERT_NE(second, rows.end());
    EXPECT_EQ((*second)->isRead(), c.secondStillRead);
    EXPECT_EQ(viewModel.isLastPage(), c.isLastPageAfter);
  }
}

TEST_F(HeadlineViewModelFlow, NothingCachedGivesEmptyRowsAndAnEntryBuiltFromNothing) {
  // The cache is cleared before the model reads it. A null homepage bean stands for a home page
  // that was never stored.
  CacheManageSingleton::sharedInstance().setHomepageNetRespondBean(nullptr);
  CacheManageSingleton::sharedInstance().newsPostsList()->setList({});
  CacheManageSingleton::sharedInstance().newsPostsList()->setIsLastPage(false);
  HeadlineViewModel viewModel;
  viewModel.cacheFromHeadline();
  viewModel.cacheFromNewsList();
  EXPECT_TRUE(viewModel.bannerList().isEmpty());
  EXPECT_FALSE(viewModel.isHasNextTravel());
  EXPECT_TRUE(viewModel.newsList().isEmpty());
  EXPECT_FALSE(viewModel.isLastPage());
  // The entry is there although isHasNextTravel() is false, so its presence doesn't tell whether a
  // travel exists.
  ASSERT_NE(viewModel.itineraryViewModel(), nullptr);
  EXPECT_EQ(viewModel.itineraryViewModel()->time(), 0);
  EXPECT_EQ(viewModel.itineraryViewModel()->travelLocation(), "暂无");
}

TEST_F(HeadlineViewModelFlow, ItineraryAnswerRebuildsTheMonths) {
  ItinerarysViewModel viewModel;
  ASSERT_TRUE(runCommand(viewModel.requestTravelListCommand(), 0));
  EXPECT_GE(viewModel.months().size(), 3) << "several months of entries";
  EXPECT_EQ(viewModel.itineraryMonths().size(), viewModel.months().size());
  // No recent entry was set on this model, so the choice falls to the latest month, as in the
  // table's first case.
  EXPECT_EQ(viewModel.selectedIndex().get(), viewModel.months().size() - 1);
  // The answer is also put into the list cache under its own tag, not just into the view model.
  EXPECT_TRUE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumTravelList));
}

}  // namespace
