// The four content cells with the sample server's posts: pictures through the app's loader from the
// server, the news body in the real browser (its measured height reaches the model), and a picture
// of each cell for a person to look at.

#include "App/Detail/ImagesDetailTableViewCell.h"
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "App/Detail/VoiceDetailTableViewCell.h"
#include "App/Media/PlayerController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "CoreLib/ViewModels/PostsDetailViewModel.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"
#include "Platform/Web/ContentWebView.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedPictureEngine/ScopedPictureEngine.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QtMath>

namespace {

// Real loads take real time: every wait ends at what it waits for, or gives up at this.
constexpr int kDetailLoadTimeoutMs = TestEnvironment::kHungAfterMs;

class DetailCellsSampleServer : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams().useListCache();
    page_ = new ViewController;
    screen_.window().setRootViewController(page_);
  }
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    SampleServerFixture::TearDown();
  }

  // The detail model of a sample post, as the detail request answers it.
  std::shared_ptr<DetailViewModel> fetch(qint64 postsType, const QString& postsId) {
    auto command = &posts_.requestPostsDetailCommand();
    EXPECT_TRUE(command->execute(PostsDetailViewModel::Request{postsType, postsId, {}}));
    EXPECT_TRUE(waitUntil([&] { return !command->executing().get(); }, kDetailLoadTimeoutMs));
    EXPECT_TRUE(posts_.detailViewModel() && posts_.detailViewModel()->postsId() == postsId) << qPrintable(postsId);
    return posts_.detailViewModel();
  }

  // Shows `cell` as row 0 of the page at its measured height.
  void show(QWidget* cell) {
    cell->setParent(page_->view());
    relayout(cell);
    cell->show();
  }
  void relayout(QWidget* cell) {
    const int width = page_->view()->width();
    cell->setGeometry(0, 20, width, cell->heightForWidth(width));
  }

  // The whole cell at the device scale of the test main (2), however tall, as a PNG.
  static QString saveCellPicture(QWidget* cell, const QString& name) {
    QImage picture(cell->size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    cell->render(&picture);
    const QString path = QDir(TestEnvironment::artifactsFolder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(picture.save(path)) << qPrintable(path);
    return path;
  }

  ScopedPictureEngine pictureEngine_;
  ScreenFixture screen_;
  ViewController* page_ = nullptr;
  PostsDetailViewModel posts_;
};

TEST_F(DetailCellsSampleServer, NewsBodyInTheBrowserReportsItsMeasuredHeight) {
  auto detail = fetch(0, QStringLiteral("n1"));
  ASSERT_TRUE(detail);
  NewsDetailViewModel news;
  news.setDetailViewModel(detail);
  ASSERT_TRUE(news.requestNewsDetailCommand().execute(detail->postsId()));
  ASSERT_TRUE(waitUntil([&] { return !news.requestNewsDetailCommand().executing().get(); }, kDetailLoadTimeoutMs));
  ASSERT_GT(news.newsHtmlString().size(), 1000) << "n1 has the long body";

  auto* cell = new NewsDetailTableViewCell;  // the real browser
  QList<double> reports;
  QObject watcher;  // goes before the list it fills
  detail->contentActualHeightObservable().observe(&watcher, [&](const double& h) { reports.append(h); });
  show(cell);
  cell->setViewModel(&news);
  if (!waitUntil([&] { return detail->contentActualHeight() > 1; }, kDetailLoadTimeoutMs)) {
    GTEST_SKIP() << "the browser (QtWebEngine) did not measure the page in time; it may not start on this machine";
  }
  // A long body: far taller than one line, and the cell's own report is what the model holds.
  EXPECT_GT(detail->contentActualHeight(), 600);
  EXPECT_EQ(detail->contentActualHeight(), double(float(cell->contentActualHeight())));
  EXPECT_TRUE(reports.contains(1.0)) << "the start of the load reports 1";
  EXPECT_EQ(cell->htmlCode(), news.newsHtmlString());

  // The screen sizes the row from the report; the page paints in its place.
  relayout(cell);
  const int pageTop = cell->webView()->mapTo(cell, QPoint(0, 0)).y();
  waitUntil([&] {
    const QImage shot = cell->grab().toImage();
    return shot.pixelColor(QPoint(30, pageTop + 40) * 2) != QColor(Qt::white) ||
           shot.pixelColor(QPoint(60, pageTop + 20) * 2) != QColor(Qt::white);
  }, 5000);
  saveCellPicture(cell, QStringLiteral("DetailCell_News_n1"));
}

TEST_F(DetailCellsSampleServer, PictureSetsOfOneFourAndNine) {
  const QList<std::pair<QString, int>> sets = {{"g2", 1}, {"g3", 4}, {"g4", 9}};
  for (const auto& [id, count] : sets) {
    SCOPED_TRACE(qPrintable(id));
    auto detail = fetch(1, id);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->imageAlbumList().size(), count);
    auto* cell = new ImagesDetailTableViewCell;
    cell->setViewModel(detail);
    show(cell);
    ASSERT_TRUE(waitUntil([&] {
      int shown = 0;
      for (QWidget* item : cell->collectionView()->visibleCells())
        if (!item->findChild<ImageView*>()->image().isNull()) ++shown;
      return shown == count;
    }, kDetailLoadTimeoutMs)) << "the pictures never arrived";
    EXPECT_EQ(cell->height(), cell->contentFittingHeightForWidth(cell->width()) + qCeil(cell->collectionViewHeight()) + 1);
    saveCellPicture(cell, QStringLiteral("DetailCell_PictureSet_%1").arg(count));
    delete cell;
  }
}

TEST_F(DetailCellsSampleServer, PostsWithZeroOneThreeAndNinePicturesAndTheTopicButton) {
  const QList<std::pair<QString, int>> sample = {{"f5", 0}, {"f6", 1}, {"f2", 3}, {"f4", 9}};
  for (const auto& [id, count] : sample) {
    SCOPED_TRACE(qPrintable(id));
    auto detail = fetch(3, id);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->detailViewModelType(), DetailViewModelTypeEnumFans);
    ASSERT_EQ(detail->imageAlbumList().size(), count);
    auto* cell = new PostsDetailTableViewCell;
    cell->setViewModel(detail);
    show(cell);
    ASSERT_TRUE(waitUntil([&] { return count == 0 || (cell->heightCalculateComplete().get() && cell->dowloadingImageCount() == 0); },
                          kDetailLoadTimeoutMs))
        << "the pictures never arrived";
    cell->setViewModel(detail);  // the screen's reload after the height is known
    relayout(cell);
    EXPECT_EQ(count == 0, cell->albumViewHeight() == 0);
    for (ImageView* view : cell->cacheImageViews()) EXPECT_FALSE(view->image().isNull());
    saveCellPicture(cell, QStringLiteral("DetailCell_Post_%1").arg(count));
    delete cell;
  }
}

TEST_F(DetailCellsSampleServer, AVoicePostPlaying) {
  FakeAudioStreamFactory streams;
  PlayerController player;
  auto detail = fetch(3, QStringLiteral("f3"));
  ASSERT_TRUE(detail);
  ASSERT_EQ(detail->detailViewModelType(), DetailViewModelTypeEnumVoice);
  auto* cell = new VoiceDetailTableViewCell(&player);
  cell->setShowTopic(true);
  cell->setViewModel(detail);
  show(cell);
  player.loadAndPlayWithUrl(QUrl(detail->posts()->audioUrl()), detail->postsId());
  streams.latest()->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
  streams.latest()->reportLoadedUpTo(60);
  streams.latest()->setCurrentTime(2600, 1000);
  streams.latest()->fireTimeObserver();
  cell->setViewModel(detail);
  ASSERT_EQ(cell->playerButtonImageName(), QStringLiteral("pause.png"));
  EXPECT_TRUE(cell->timeLabel()->text().startsWith(QStringLiteral("00:02/")));
  waitUntil([&] {
    for (ImageView* view : cell->findChildren<ImageView*>())
      if (view->image().isNull()) return false;
    return true;
  }, 5000);
  saveCellPicture(cell, QStringLiteral("DetailCell_Voice_Playing"));
  delete cell;
}

}  // namespace
