// Memory over a long evening's reading: the running client (offscreen, device scale 2, on virtual
// time with the tests' fakes in place of the browser and the sound devices) goes through a scripted
// session against the sample server with a generated data set of 1,250 more posts in each feed.
// A fan logs in, then in twenty rounds reads the four feeds (the news, the star's posts, the picture
// sets, the fans' posts) a twentieth further each time, paging each to its end by scrolling to its
// foot; opens 300 posts' details from them and pages their comments to the end; browses 100 pictures
// from the star's posts; plays 50 of its voice posts; and writes 20 posts with two pictures each
// (the new user journey's own step). Every screen is reached as a person reaches it: taps, scrolls,
// back.
//
// Each step (a page of a feed or of comments, a detail opened, a back, a picture opened or closed,
// a clip played, a post written, a feed turned to) is counted; every 100 steps the process's
// resident size, its peak (VmHWM) and the heap in use (mallinfo2: blocks in use and mapped chunks)
// are sampled. Targets, from the first tenth of the steps on (the first tenth fills the bounded
// caches): the highest resident size sampled, and the peak at the end, at most 1.2x their values at
// the first tenth; the heap in use averaged over the last tenth at most 1.05x its average over the
// second tenth, a span as long (one sample moves with what is on screen as it is taken). A session
// that did not do its whole job measured nothing.
//
// The sample server runs in a process of its own (SampleServerProcess), so its data set and its
// threads are not in the figures.
#include "bench/support/ClientHeap.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/ProcessTreeMemory.h"
#include "bench/support/SampleServerProcess.h"
#include "bench/support/Verdicts.h"
#include "support/FakeAudioStream/FakeAudioStream.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ToastRecorder/ToastRecorder.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/PlayerController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "CoreLib/ViewModels/NewsViewModel.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Font.h"
#include "SampleServer/SampleGeneratedFeeds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

constexpr int kPostsPerFeed = 1250;  // 5,000 across the four feeds
constexpr int kRounds = 20;
constexpr int kDetails = 300;
constexpr int kPictures = 100;
constexpr int kVoicePlays = 50;
constexpr int kPostsWritten = 20;
constexpr int kSampleEverySteps = 100;
const char kFanPhone[] = "13800000001";  // a sample fan who follows the fans' feed's topic
const char kFanPassword[] = "123456";

struct Sample {
  int step = 0;
  double residentMiB = 0;
  double peakMiB = 0;
  double heapInUseMiB = 0;
  // Of the heap in use: the decoded pictures the image loader's memory cache keeps (bounded).
  double picturesCachedMiB = 0;
};

using ProcessTreeMemory::statusMiB;

RemoteImageLoader* imageLoader() { return dynamic_cast<RemoteImageLoader*>(ImageLoaderRegistry::defaultLoader().get()); }

Sample sampleAt(int step) {
  const struct mallinfo2 heap = mallinfo2();
  RemoteImageLoader* pictures = imageLoader();
  return {step, statusMiB("VmRSS:"), statusMiB("VmHWM:"), double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0),
          pictures ? double(pictures->memoryCache().totalBytes()) / (1024.0 * 1024.0) : 0.0};
}

// One feed as the session reads it: where it shows, its list and its rows.
struct Feed {
  QString name;
  QString generatedPrefix;
  std::function<void()> turnTo;
  std::function<ScrollView*()> list;
  std::function<PagedListViewModel*()> model;
  std::function<int()> count;
  std::function<QString(int)> postIdAt;
  // Opens the post at that index of the list as a finger would.
  std::function<void(int)> open;
  int nextToOpen = 0;
};

int generatedRows(const Feed& feed);

class LongSession {
 public:
  LongSession(RunningClient& client, NewUserJourney& journey, FakeAudioStreamFactory& streams)
      : client_(client), journey_(journey), streams_(streams) {
    feeds_ = {homeFeed(0), homeFeed(1), homeFeed(2), fansFeed()};
  }

  bool logIn();
  void run();

  const std::vector<Sample>& samples() const { return samples_; }
  int steps() const { return steps_; }
  const QStringList& failures() const { return failures_; }
  // What the session got done, against what it set out to do.
  QStringList jobLeftUndone() const;

 private:
  ScreenFixture& screen() { return client_.screen(); }
  ViewController* topMost() { return screen().window().topMostViewController(); }
  void stepDone();
  bool fail(const QString& why) {
    failures_ << why;
    std::fprintf(stderr, "long session, step %d: %s\n", steps_, qPrintable(why));
    return false;
  }
  Feed homeFeed(int page);
  Feed fansFeed();
  bool loadNextPage(Feed& feed);
  bool openDetail(Feed& feed);
  bool readDetail(const QPointer<DetailViewController>& detail, const QString& postId, qsizetype toastsBefore);
  QString whatTheDetailShowed(const QPointer<DetailViewController>& detail, qsizetype toastsBefore) const;
  bool leaveDetail(const QPointer<DetailViewController>& detail, const QString& postId);
  bool browsePicture();
  bool playVoice();
  bool writePost();
  void tapRow(TableView* table, int row);
  void scrollToFoot(ScrollView* list, const std::function<bool()>& asking);
  DynamicViewController* starFeed() { return client_.root()->indexViewController()->dynamicViewController(); }

  RunningClient& client_;
  NewUserJourney& journey_;
  FakeAudioStreamFactory& streams_;
  // Every toast of the session, so that a detail that never showed can tell what it said.
  ToastRecorder toasts_;
  std::vector<Feed> feeds_;
  int steps_ = 0;
  std::vector<Sample> samples_;
  QStringList failures_;
  int detailsOpened_ = 0;
  int commentPagesRead_ = 0;
  int picturesBrowsed_ = 0;
  int voicesPlayed_ = 0;
  int postsWritten_ = 0;
  int nextPictureRow_ = 0;
  int nextVoiceRow_ = 0;
};

void LongSession::stepDone() {
  // The client's own event loop deletes what was handed to deleteLater once control is back in it;
  // driven from outside any loop, nothing would, so each step ends by delivering those deletes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ++steps_;
  if (steps_ % kSampleEverySteps == 0) samples_.push_back(sampleAt(steps_));
}

// Rows measured as they come into sight lengthen the list: a person who did not reach the foot with
// one flick flicks again, until the footer asks for more; one who is at the foot already (the
// rows came in below it) draws the list back a little first.
void LongSession::scrollToFoot(ScrollView* list, const std::function<bool()>& asking) {
  for (int flick = 0; flick < 4 && !asking(); ++flick) {
    if (list->contentOffset().y() >= list->maximumOffset().y()) {
      list->setContentOffset(list->maximumOffset() - QPointF(0, list->height() / 2.0));
      screen().advance(50);
    }
    list->setContentOffset(list->maximumOffset());
    screen().advance(50);
  }
}

void LongSession::tapRow(TableView* table, int row) {
  table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
  screen().advance(50);
  // A post's row on its text (a voice post's on its time), never on a picture or a button of the
  // row; any other row in its middle.
  TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
  QWidget* text = nullptr;
  if (auto* post = qobject_cast<DynamicTableViewCell*>(cell)) text = post->contentLable();
  if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) text = voice->timeLabel();
  if (text) {
    screen().tap(text, text->rect().center());
  } else {
    const QRectF rect = table->rectForRowAtIndexPath({0, row});
    screen().tap(table, (rect.center() - table->contentOffset()).toPoint());
  }
  screen().advance(1000);
}

Feed LongSession::homeFeed(int page) {
  Feed feed;
  IndexViewController* home = client_.root()->indexViewController();
  feed.turnTo = [this, home, page] {
    journey_.backToTabs();
    journey_.selectTab(0);
    home->viewModel()->setTransitionType(page);
    home->scrollView()->setContentOffset(QPointF(page * DeviceProfile::current().screenWidth(), 0), false);
    screen().advance(500);
  };
  if (page == 0) {
    HeadlineViewController* news = home->headlineViewController();
    feed.name = QStringLiteral("news");
    feed.generatedPrefix = QStringLiteral("gn");
    feed.list = [news] { return news->tableView(); };
    feed.model = [news] { return &news->viewModel(); };
    feed.count = [news] { return int(news->viewModel().newsList().size()); };
    feed.postIdAt = [news](int i) { return news->viewModel().newsList().at(i)->newsId(); };
    feed.open = [this, news](int i) { tapRow(news->tableView(), i + HeadlineViewController::kFirstNewsRow); };
  } else if (page == 1) {
    DynamicViewController* star = home->dynamicViewController();
    feed.name = QStringLiteral("star's posts");
    feed.generatedPrefix = QStringLiteral("gs");
    feed.list = [star] { return star->tableView(); };
    feed.model = [star] { return star->viewModel(); };
    feed.count = [star] { return int(star->starList().size()); };
    feed.postIdAt = [star](int i) { return star->starList().at(i)->dynamicPostsId(); };
    feed.open = [this, star](int i) { tapRow(star->tableView(), i); };
  } else {
    ImageViewController* sets = home->imageViewController();
    feed.name = QStringLiteral("picture sets");
    feed.generatedPrefix = QStringLiteral("gg");
    feed.list = [sets] { return sets->collectionView(); };
    feed.model = [sets] { return sets->viewModel(); };
    feed.count = [sets] { return int(sets->viewModel()->posts().size()); };
    feed.postIdAt = [sets](int i) { return sets->viewModel()->posts().at(i)->postsId(); };
    feed.open = [this, sets](int i) {
      CollectionView* grid = sets->collectionView();
      const QRectF frame = grid->frameForItemAtIndexPath({0, i});
      grid->setContentOffset(QPointF(0, std::min(frame.top(), grid->maximumOffset().y())));
      screen().advance(50);
      if (CollectionViewCell* cell = grid->cellForItemAtIndexPath({0, i})) client_.tapCentre(cell);
      screen().advance(1000);
    };
  }
  return feed;
}

Feed LongSession::fansFeed() {
  Feed feed;
  feed.name = QStringLiteral("fans' posts");
  feed.generatedPrefix = QStringLiteral("gf");
  const auto fans = [this] { return client_.root()->postBarViewController()->fansViewController(); };
  feed.turnTo = [this] {
    journey_.backToTabs();
    journey_.selectTab(1);
    // The title's "粉丝" segment turns the community tab to the fans' posts.
    Button* segment = client_.root()->navigationTopicTitleViewViewController()->fansButton();
    screen().tap(segment, segment->rect().center());
    screen().advance(1000);
    // The page asks for the newest posts as it shows: the fan waits for them before scrolling on.
    FansViewController* page = client_.root()->postBarViewController()->fansViewController();
    journey_.settle([page] { return !page->viewModel()->requestFansCommand().executing().get(); });
  };
  feed.list = [fans] { return fans()->tableView(); };
  feed.model = [fans] { return fans()->viewModel(); };
  feed.count = [fans] { return int(fans()->fansList().size()); };
  feed.postIdAt = [fans](int i) { return fans()->fansList().at(i)->dynamicPostsId(); };
  feed.open = [this, fans](int i) { tapRow(fans()->tableView(), i); };
  return feed;
}

// Through the create-topic button's login gate, on the guide's login page.
bool LongSession::logIn() {
  screen().advance(1000);  // the launch image goes
  journey_.backToTabs();
  journey_.selectTab(1);
  BarButtonItem* item = client_.root()->creatTopicButtonItem();
  if (!item || !item->customView()) return fail(QStringLiteral("no create-topic button"));
  client_.tapCentre(item->customView());
  screen().advance(1000);
  auto* guide = qobject_cast<LoginGuideViewController*>(topMost());
  if (!guide) return fail(QStringLiteral("the gate opened no login guide"));
  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  screen().advance(600);
  LoginViewController* login = guide->loginViewController();
  for (auto [field, text] : {std::pair{login->phoneNumberTextField(), kFanPhone}, std::pair{login->passwordTextField(), kFanPassword}}) {
    field->becomeFirstResponder();
    QTest::keyClicks(field->editor(), QString::fromLatin1(text));
  }
  if (!login->loginButton()->isEnabled())
    return fail(QStringLiteral("the login button stays off (phone \"%1\", password of %2)")
                    .arg(login->phoneNumberTextField()->text())
                    .arg(login->passwordTextField()->text().size()));
  client_.tapCentre(login->loginButton());
  if (!journey_.settle([login] { return !login->viewModel()->requestLoginCommand().executing().get(); }) ||
      !LoginManager::sharedInstance().isHasLoginUser())
    return fail(QStringLiteral("the fan could not log in"));
  screen().advance(1000);
  // The gate goes on to the form the button opens: the fan did not mean to make a topic.
  journey_.backToTabs();
  return true;
}

// The generated posts the feed's list holds.
int generatedRows(const Feed& feed) {
  int rows = 0;
  for (int i = 0; i < feed.count(); ++i) rows += feed.postIdAt(i).startsWith(feed.generatedPrefix);
  return rows;
}

// Scrolls the feed to its foot, where the footer asks for the next page, and waits for it.
bool LongSession::loadNextPage(Feed& feed) {
  PagedListViewModel* model = feed.model();
  if (model->isLastPage()) return false;
  const int before = feed.count();
  ScrollView* list = feed.list();
  // A footer still putting itself away after the page before takes no flick: the person waits a
  // moment and flicks again.
  for (int attempt = 0; attempt < 3 && feed.count() <= before && !model->isLastPage(); ++attempt) {
    if (attempt > 0) screen().advance(1000);
    scrollToFoot(list, [model] { return model->requestCommand().executing().get(); });
    if (!journey_.settle([model] { return !model->requestCommand().executing().get(); }))
      return fail(feed.name + QStringLiteral(": the next page never came"));
    screen().advance(300);
  }
  if (feed.count() <= before && !model->isLastPage())
    return fail(feed.name + QStringLiteral(": scrolling to the foot loaded nothing (%1 rows, offset %2 of %3, on %4)")
                                .arg(before)
                                .arg(list->contentOffset().y())
                                .arg(list->maximumOffset().y())
                                .arg(QString::fromLatin1(topMost()->metaObject()->className())));
  stepDone();
  return true;
}

// Opens the next post of the feed that has pages of comments, pages them to their end and goes back.
bool LongSession::openDetail(Feed& feed) {
  int index = feed.nextToOpen;
  const auto commented = [&feed](int i) {
    const QString id = feed.postIdAt(i);
    return id.startsWith(feed.generatedPrefix) &&
           (id.mid(2).toInt() - 1) % SampleGeneratedFeeds::kCommentedEvery == 0;
  };
  while (index < feed.count() && !commented(index)) ++index;
  if (index >= feed.count()) return fail(feed.name + QStringLiteral(": no commented post left to open"));
  feed.nextToOpen = index + 1;
  const QString postId = feed.postIdAt(index);
  const qsizetype toastsBefore = toasts_.texts().size();
  feed.open(index);
  QPointer<DetailViewController> detail = qobject_cast<DetailViewController*>(client_.navigation()->topViewController());
  if (!detail) return fail(feed.name + QStringLiteral(": the row of %1 opened no detail").arg(postId));
  const bool read = readDetail(detail, postId, toastsBefore);
  // Back to the feed however the reading went: a detail left on top would take the next opening's
  // tap on its own screen.
  return leaveDetail(detail, postId) && read;
}

// Waits for the detail to show, then pages its comments to their end.
bool LongSession::readDetail(const QPointer<DetailViewController>& detail, const QString& postId, qsizetype toastsBefore) {
  std::shared_ptr<CommentListViewModel> comments = detail->commentListViewModel();
  // A detail may take itself away (a post closed on the server): the wait ends there too.
  if (!journey_.settle([detail, comments] {
        return !detail || (detail->preloadViewController()->type() == PreloadTypeEnumContent &&
                           !comments->requestCommentListCommand().executing().get());
      }) ||
      !detail)
    return fail(postId + QStringLiteral(": the detail never showed; ") + whatTheDetailShowed(detail, toastsBefore));
  ++detailsOpened_;
  stepDone();
  while (!comments->isLastPage()) {
    const qsizetype before = comments->commandList().size();
    scrollToFoot(detail->tableView(), [comments] { return comments->requestCommentListCommand().executing().get(); });
    if (!journey_.settle([comments] { return !comments->requestCommentListCommand().executing().get(); }))
      return fail(postId + QStringLiteral(": the next comments never came"));
    screen().advance(300);
    if (comments->commandList().size() <= before && !comments->isLastPage())
      return fail(postId + QStringLiteral(": scrolling to the foot of the comments loaded nothing"));
    ++commentPagesRead_;
    stepDone();
  }
  if (comments->commandList().size() != SampleGeneratedFeeds::kCommentsOfACommentedPost)
    fail(postId + QStringLiteral(": %1 comments shown, not %2").arg(comments->commandList().size()).arg(SampleGeneratedFeeds::kCommentsOfACommentedPost));
  return true;
}

// What a detail whose content never showed had on screen instead: its overlay (still loading, the
// failed overlay with its text, the empty one) or its content with the first comments still coming,
// and every toast since the row was tapped (a failed request says why in one).
QString LongSession::whatTheDetailShowed(const QPointer<DetailViewController>& detail, qsizetype toastsBefore) const {
  const QStringList toasts = toasts_.textsSince(toastsBefore);
  const QString toasted = toasts.isEmpty() ? QStringLiteral(", no toast")
                                           : QStringLiteral(", toasts \"%1\"").arg(toasts.join(QStringLiteral("\", \"")));
  if (!detail) return QStringLiteral("it went by itself") + toasted;
  PreloadViewController* overlay = detail->preloadViewController();
  const auto overlayTexts = [overlay] { return QStringLiteral(" (\"%1\")").arg(visibleTexts(overlay->view()).join(QStringLiteral(" / "))); };
  QString showed;
  switch (overlay->type()) {
    case PreloadTypeEnumLoading:
      showed = QStringLiteral("it showed it still loading");
      break;
    case PreloadTypeEnumReload:
      showed = QStringLiteral("it showed the failed overlay") + overlayTexts();
      break;
    case PreloadTypeEnumEmpty:
      showed = QStringLiteral("it showed the empty overlay") + overlayTexts();
      break;
    default:
      showed = QStringLiteral("it showed its content");
  }
  if (detail->commentListViewModel()->requestCommentListCommand().executing().get())
    showed += QStringLiteral(", its first comments still loading");
  return showed + toasted;
}

// Takes the detail off the navigation stack, and whatever it left above itself; a detail that went by
// itself (a post closed on the server) is left alone.
bool LongSession::leaveDetail(const QPointer<DetailViewController>& detail, const QString& postId) {
  NavigationController* navigation = client_.navigation();
  const QList<ViewController*> stack = navigation->viewControllers();
  const qsizetype at = detail ? stack.indexOf(detail.data()) : -1;
  if (at <= 0) return true;  // gone already; the stack's root is the feed's screen
  navigation->popToViewController(stack.at(at - 1), true);
  screen().advance(600);
  if (detail && navigation->viewControllers().contains(detail.data()))
    return fail(postId + QStringLiteral(": back did not leave the detail"));
  stepDone();
  return true;
}

// The next picture of the star's posts: the row's picture opens the browser; a tap closes it.
bool LongSession::browsePicture() {
  DynamicViewController* star = starFeed();
  TableView* table = star->tableView();
  for (; nextPictureRow_ < int(star->starList().size()); ++nextPictureRow_) {
    if (!star->starList().at(nextPictureRow_)->dynamicPostsId().startsWith(QLatin1String("gs"))) continue;
    table->scrollToRowAtIndexPath({0, nextPictureRow_}, TableViewScrollPositionTop, false);
    screen().advance(50);
    auto* cell = qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath({0, nextPictureRow_}));
    if (cell && cell->contentImageView()->isVisible()) break;
  }
  if (nextPictureRow_ >= int(star->starList().size())) return fail(QStringLiteral("no star's post with a picture left"));
  auto* cell = qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath({0, nextPictureRow_++}));
  client_.tapCentre(cell->contentImageView());
  if (!journey_.settle([this] { return qobject_cast<NMPhotoBrowser*>(topMost()) != nullptr; }))
    return fail(QStringLiteral("the picture opened no browser"));
  screen().advance(1000);
  stepDone();
  QWidget* page = topMost()->view();
  screen().tap(page, page->rect().center());
  screen().advance(1500);
  if (qobject_cast<NMPhotoBrowser*>(topMost())) return fail(QStringLiteral("a tap did not close the picture browser"));
  ++picturesBrowsed_;
  stepDone();
  return true;
}

// The next voice post of the star's: played a second, then paused.
bool LongSession::playVoice() {
  DynamicViewController* star = starFeed();
  TableView* table = star->tableView();
  for (; nextVoiceRow_ < int(star->starList().size()); ++nextVoiceRow_) {
    const auto row = star->starList().at(nextVoiceRow_);
    if (row->dynamicPostsId().startsWith(QLatin1String("gs")) && row->topicType() == TopicTypeEnumVoice) break;
  }
  if (nextVoiceRow_ >= int(star->starList().size())) return fail(QStringLiteral("no star's voice post left"));
  const int row = nextVoiceRow_++;
  const QString postId = star->starList().at(row)->dynamicPostsId();
  table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
  screen().advance(50);
  auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
  if (!voice) return fail(postId + QStringLiteral(" shows no voice row"));
  const int made = streams_.madeCount();
  client_.tapCentre(voice->playerButton());
  screen().advance(100);
  if (streams_.madeCount() == made || !streams_.latest()) return fail(postId + QStringLiteral(": the play button started no clip"));
  streams_.latest()->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
  screen().advance(1000);
  PlayerController& player = PlayerController::sharedInstance();
  if (player.checkUpPlayStatusPlayerId(postId) != PlayerStatusEnumPlaying) return fail(postId + QStringLiteral(" did not play"));
  table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
  screen().advance(50);
  voice = qobject_cast<DynamicVoiceTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
  if (!voice) return fail(postId + QStringLiteral(": the voice row went"));
  client_.tapCentre(voice->playerButton());
  screen().advance(100);
  if (player.checkUpPlayStatusPlayerId(postId) != PlayerStatusEnumPaused) return fail(postId + QStringLiteral(" did not pause"));
  ++voicesPlayed_;
  stepDone();
  return true;
}

bool LongSession::writePost() {
  // The journey finds the topic through the community tab's search, on its topics page.
  journey_.backToTabs();
  journey_.selectTab(1);
  Button* topics = client_.root()->navigationTopicTitleViewViewController()->topicButton();
  screen().tap(topics, topics->rect().center());
  screen().advance(1000);
  static const int step = [] {
    const auto& all = NewUserJourney::steps();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].name == QLatin1String("Post with pictures")) return int(i);
    return -1;
  }();
  const NewUserJourney::StepResult result = journey_.runStep(step);
  if (result.outcome != NewUserJourney::Outcome::Done)
    return fail(QStringLiteral("writing a post: %1 %2").arg(NewUserJourney::outcomeName(result.outcome), result.message));
  ++postsWritten_;
  stepDone();
  journey_.backToTabs();
  return true;
}

void LongSession::run() {
  // A diagnosis, not how the client runs: LONG_SESSION_PICTURES_MIB bounds the decoded pictures kept
  // in memory otherwise, to see what else grows.
  if (const int mib = qEnvironmentVariableIntValue("LONG_SESSION_PICTURES_MIB"); mib > 0 && imageLoader())
    imageLoader()->memoryCache().setLimitBytes(qint64(mib) * 1024 * 1024);
  samples_.push_back(sampleAt(0));
  for (int round = 0; round < kRounds && failures_.size() < 5; ++round) {
    const bool last = round == kRounds - 1;
    // Each feed a twentieth further, the last round to its end; then details from what was read.
    for (size_t f = 0; f < feeds_.size(); ++f) {
      Feed& feed = feeds_[f];
      feed.turnTo();
      stepDone();
      if (feed.count() == 0 && !journey_.settle([&feed] { return feed.count() > 0; }))
        fail(feed.name + QStringLiteral(": the feed shows nothing"));
      const int target = last ? kPostsPerFeed : kPostsPerFeed * (round + 1) / kRounds;
      while (generatedRows(feed) < target && loadNextPage(feed)) {
      }
      if (last)
        while (loadNextPage(feed)) {
        }
      const int details = kDetails / kRounds / int(feeds_.size()) + (int(f) < (kDetails / kRounds) % int(feeds_.size()) ? 1 : 0);
      for (int d = 0; d < details; ++d) openDetail(feed);
    }
    feeds_[1].turnTo();
    stepDone();
    for (int p = 0; p < kPictures / kRounds; ++p) browsePicture();
    for (int v = 0; v < kVoicePlays * (round + 1) / kRounds - kVoicePlays * round / kRounds; ++v) playVoice();
    PlayerController::sharedInstance().stop();
    for (int w = 0; w < kPostsWritten / kRounds; ++w) writePost();
    std::fprintf(stderr, "long session: round %d done at step %d, resident %.1f MiB\n", round + 1, steps_, statusMiB("VmRSS:"));
  }
  samples_.push_back(sampleAt(steps_));
}

QStringList LongSession::jobLeftUndone() const {
  QStringList undone;
  for (const Feed& feed : feeds_) {
    const int read = generatedRows(feed);
    const bool atEnd = feed.model()->isLastPage();
    if (read != kPostsPerFeed || !atEnd)
      undone << QStringLiteral("%1: %2 of %3 posts read, %4")
                    .arg(feed.name)
                    .arg(read)
                    .arg(kPostsPerFeed)
                    .arg(atEnd ? QStringLiteral("at its end") : QStringLiteral("not at its end"));
  }
  const struct {
    const char* what;
    int done;
    int meant;
  } counts[] = {{"details opened", detailsOpened_, kDetails},
                {"pictures browsed", picturesBrowsed_, kPictures},
                {"voice posts played", voicesPlayed_, kVoicePlays},
                {"posts written", postsWritten_, kPostsWritten}};
  for (const auto& count : counts)
    if (count.done != count.meant) undone << QStringLiteral("%1 %2 of %3").arg(count.what).arg(count.done).arg(count.meant);
  if (!failures_.isEmpty()) undone << QStringLiteral("%1 steps failed").arg(failures_.size());
  return undone;
}

}  // namespace

int main(int argc, char** argv) {
  // The server first, before Qt or any thread starts in this process.
  SampleServerProcess server;
  const bool served = server.start(
      [](SampleServer& s) { s.updateData([](SampleData& data) { SampleGeneratedFeeds::add(data, kPostsPerFeed); }); },
      [](SampleServer&, int) {});
  // As the client's own main starts.
  setUpHeapAsTheClient(ClientHeap::AtLaunch);
  drawOffscreenAtScale2();
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  // The app's folders in a fresh home: a first install.
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
    qputenv(folder, QDir(home.path()).filePath(QString::fromLatin1(folder).toLower()).toUtf8());
  qputenv("HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("brimvale"));
  QApplication::setApplicationName(QStringLiteral("starfan"));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  Font::installApplicationFont();

  Verdicts verdicts("LongSessionBench");
  if (!served) {
    verdicts.notMeasured("the long session", "the sample server did not start");
    return verdicts.exitCode();
  }
  QElapsedTimer wall;
  wall.start();
  std::vector<Sample> samples;
  QStringList undone;
  int steps = 0;
  {
    ScopedEngineSeams seams;
    seams.useServerBaseUrl(server.baseUrl());
    RunningClient client;
    NewUserJourney journey(client, QString::fromLatin1(kFanPhone));
    // After the journey's own: the clips the session plays are this factory's.
    FakeAudioStreamFactory streams;
    LongSession session(client, journey, streams);
    if (session.logIn()) session.run();
    samples = session.samples();
    steps = session.steps();
    undone = session.jobLeftUndone();
  }
  std::printf("long session: %d steps in %.0f s of wall time\n", steps, double(wall.elapsed()) / 1000.0);
  std::printf("%8s %12s %12s %16s %18s\n", "step", "resident MiB", "peak MiB", "heap in use MiB", "of it pictures MiB");
  for (const Sample& s : samples)
    std::printf("%8d %12.1f %12.1f %16.1f %18.1f\n", s.step, s.residentMiB, s.peakMiB, s.heapInUseMiB, s.picturesCachedMiB);
  if (!undone.isEmpty()) {
    for (const QString& what : undone) std::printf("left undone: %s\n", qPrintable(what));
    verdicts.notMeasured("memory over the long session", "the session did not do its whole job");
    return verdicts.exitCode();
  }
  // The reference: the first sample at or after a tenth of the steps.
  const auto at = [&samples](int step) {
    return *std::find_if(samples.begin(), samples.end(), [step](const Sample& s) { return s.step >= step; });
  };
  const Sample reference = at(steps / 10);
  double highestResident = 0;
  for (const Sample& s : samples)
    if (s.step >= reference.step) highestResident = std::max(highestResident, s.residentMiB);
  // The heap in use averaged over the samples of a span of the steps, both ends in it.
  const auto heapOver = [&samples](int from, int to, int* countOUT) {
    double sum = 0;
    int count = 0;
    for (const Sample& s : samples)
      if (s.step >= from && s.step <= to) {
        sum += s.heapInUseMiB;
        ++count;
      }
    *countOUT = count;
    return count > 0 ? sum / count : 0.0;
  };
  const int tenth = steps / 10;
  int secondTenthSamples = 0;
  int lastTenthSamples = 0;
  const double secondTenthHeap = heapOver(tenth, 2 * tenth, &secondTenthSamples);
  const double lastTenthHeap = heapOver(steps - tenth, steps, &lastTenthSamples);
  const Sample end = samples.back();
  std::printf("at step %d (the first tenth): resident %.1f, peak %.1f, heap in use %.1f MiB\n", reference.step,
              reference.residentMiB, reference.peakMiB, reference.heapInUseMiB);
  std::printf("heap in use over the second tenth (steps %d to %d, %d samples) %.1f MiB, over the last tenth (steps %d "
              "to %d, %d samples) %.1f MiB\n",
              tenth, 2 * tenth, secondTenthSamples, secondTenthHeap, steps - tenth, steps, lastTenthSamples, lastTenthHeap);
  const double stepsBetween = std::max(1, end.step - reference.step);
  std::printf("after it: highest resident %.1f, peak at the end %.1f, heap in use over the last tenth %.1f MiB "
              "(%+.0f bytes a step; the pictures kept in memory %+.0f bytes a step, the rest %+.0f)\n",
              highestResident, end.peakMiB, lastTenthHeap,
              (lastTenthHeap - reference.heapInUseMiB) * 1024 * 1024 / stepsBetween,
              (end.picturesCachedMiB - reference.picturesCachedMiB) * 1024 * 1024 / stepsBetween,
              ((end.heapInUseMiB - end.picturesCachedMiB) - (reference.heapInUseMiB - reference.picturesCachedMiB)) *
                  1024 * 1024 / stepsBetween);
  verdicts.atMost("highest resident after the first tenth / at it", Verdicts::ratio(highestResident, reference.residentMiB), 1.2);
  verdicts.atMost("peak resident at the end / at the first tenth", Verdicts::ratio(end.peakMiB, reference.peakMiB), 1.2);
  verdicts.atMost("heap in use, last tenth / second tenth", Verdicts::ratio(lastTenthHeap, secondTenthHeap), 1.05);
  return verdicts.exitCode();
}
