// Saving a post's picture into the album against the sample server: what lands in the album, what
// is left in the temporary folder, and the HUD the user sees on the screen on top.

#include "App/Widgets/PictureSaver.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "support/PictureBytes/PngBytes.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <optional>

namespace {

// Saves pictures through PictureSaver against the sample server and checks three places: the album
// folder, the temporary download folder and the HUDs on the top screen. The fixture points the
// album at a temporary directory through an environment variable, serves a red, a blue and an
// undecodable picture, and shows a bare root screen. A save ends in a callback, so a test starts
// it, polls with a zero advance until the callback has run, and only then moves the clock to
// follow the HUDs. The served pictures have one colour each, so a single pixel of an album file
// tells which download it holds.
QByteArray pngOfColour(const QColor& colour) {
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(colour);
  return pngBytes(image);
}

// The album keeps pictures as JPEG: colours come back close, not exact.
bool isNearColour(QRgb seen, QRgb expected) {
  // Each channel may be at most 11 off: against pure red, a red value of 244 passes and 243 fails.
  return qAbs(qRed(seen) - qRed(expected)) < 12 && qAbs(qGreen(seen) - qGreen(expected)) < 12 &&
         qAbs(qBlue(seen) - qBlue(expected)) < 12;
}

// Finds downloads by name prefix, whatever their extension. A folder that does not exist yet also
// gives an empty list.
QStringList leftDownloads() {
  return QDir(LocalCacheDataPathConstant::userIconTmpCachePath()).entryList({QStringLiteral("cacheImage_*")}, QDir::Files);
}

class PictureSaverSampleServer : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // Read before it is overwritten. An unset variable comes back as a null array, which lets
    // TearDown tell "was not set" from "was set to nothing" and restore either exactly.
    photoLibraryBefore = qgetenv("STARFAN_PHOTO_LIBRARY");
    qputenv("STARFAN_PHOTO_LIBRARY", library.path().toLocal8Bit());
    // Files left by an earlier run would otherwise fail the checks that no download stays behind.
    for (const QString& name : leftDownloads()) QDir(LocalCacheDataPathConstant::userIconTmpCachePath()).remove(name);
    screen.emplace();
    screen->window().setRootViewController(root);
    screen->advance(400);
    server().addFile(QStringLiteral("files/save/red.png"), pngOfColour(Qt::red), QStringLiteral("image/png"));
    server().addFile(QStringLiteral("files/save/blue.png"), pngOfColour(Qt::blue), QStringLiteral("image/png"));
    // The bytes arrive under an image type but cannot be decoded, so this save fails later than
    // one whose file the server does not have.
    server().addFile(QStringLiteral("files/save/broken.jpg"), QByteArray("<html>not a picture</html>"),
                     QStringLiteral("image/jpeg"));
  }
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen.reset();
    if (photoLibraryBefore.isNull()) {
      qunsetenv("STARFAN_PHOTO_LIBRARY");
    } else {
      qputenv("STARFAN_PHOTO_LIBRARY", photoLibraryBefore);
    }
    // The base goes last, as it came first in SetUp: the screen is gone before what it was built
    // on.
    SampleServerFixture::TearDown();
  }

  QStringList albumFiles() const {
    QStringList paths;
    const QDir album(SavedPhotosAlbum::defaultFolder());
    // Sorted by name so that the indexes used by the tests are stable; the order says nothing
    // about which save came first.
    for (const QString& name : album.entryList(QDir::Files, QDir::Name)) paths << album.filePath(name);
    return paths;
  }

  // Saves and waits for the outcome; the album file or empty.
  QString save(const QString& path, ProgressHUD* screenHud = nullptr) {
    // Empty optional means the callback has not run; an empty string inside it means the save
    // failed. A plain string could not tell the two apart.
    std::optional<QString> saved;
    PictureSaver::savePictureWithURL(urlFor(path), screenHud, [&](const QString& file) { saved = file; });
    // Advancing by zero keeps the clock where it is while the server answers, so the result HUD
    // has not used up any of its time when the caller starts to measure it.
    EXPECT_TRUE(waitUntil([&] {
      screen->advance(0);
      return saved.has_value();
    }));
    return saved.value_or(QString());
  }

  // The result HUDs over the screen on top that still show.
  QList<ProgressHUD*> shownResultHUDs() {
    QList<ProgressHUD*> shown;
    // The search goes through all descendants and also meets HUDs that are hidden, hence the
    // filter.
    for (ProgressHUD* hud : root->view()->findChildren<ProgressHUD*>()) {
      if (hud->isShowing()) shown << hud;
    }
    return shown;
  }

  QTemporaryDir library;
  QByteArray photoLibraryBefore;
  ViewController* root = new ViewController;
  // Optional because the screen must be made after the base SetUp and ended before the base
  // TearDown, not with the fixture object.
  std::optional<ScreenFixture> screen;
};

// One way a save can end. The colour is read only when `saved` is true, so the failing cases pass
// 0.
struct PictureSaveCase {
  const char* name;
  const char* path;
  bool saved;
  QRgb colour;
};

class PictureSaverOutcome : public PictureSaverSampleServer, public ::testing::WithParamInterface<PictureSaveCase> {};

TEST_P(PictureSaverOutcome, ShowsTheOutcomeOnTheTopScreenAndLeavesNoDownloadBehind) {
  const PictureSaveCase& c = GetParam();
  auto* screenHud = new ProgressHUD(root->view());
  const QString saved = save(QString::fromLatin1(c.path), screenHud);

  EXPECT_FALSE(screenHud->isShowing()) << "the screen's own HUD ends with the save";
  EXPECT_TRUE(leftDownloads().isEmpty()) << leftDownloads().join(QLatin1Char(' ')).toStdString();
  // The screen's own HUD hangs in the same tree but no longer shows, so exactly one HUD, the
  // result, is expected here.
  const QList<ProgressHUD*> huds = shownResultHUDs();
  ASSERT_EQ(huds.size(), 1);
  ProgressHUD* result = huds.first();
  EXPECT_EQ(result->mode(), ProgressHUDModeCustomView);
  if (c.saved) {
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(isNearColour(QImage(saved).pixel(10, 10), c.colour));
    EXPECT_EQ(result->labelText(), QStringLiteral("保存成功"));
    // Both outcomes use the custom view mode; success has text alone, while failure must also
    // bring an image.
    EXPECT_EQ(result->customView(), nullptr);
  } else {
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(result->labelText(), QStringLiteral("保存失败"));
    auto* mark = qobject_cast<ImageView*>(result->customView());
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->image().isNull()) << "the error mark";
  }
  // The constant is in seconds and the clock in milliseconds. The fade-in has to finish first, or
  // the box would still be partly transparent and its pixel too light.
  screen->advance(ProgressHUD::kFadeDuration * 1000);
  const QImage picture(screen->saveScreenshot(QStringLiteral("PictureSaver_%1").arg(QString::fromLatin1(c.name))));
  // Widget positions are logical and the screenshot is in device pixels: with a ratio of 2, the
  // point (20, 300) is read at (40, 600).
  const qreal scale = screen->window().devicePixelRatioF();
  // The HUD's dark box in the middle of the white screen, beside its text.
  const QPoint boxEdge = result->mapTo(&screen->window(), result->bezelRect().topLeft() + QPoint(6, result->bezelRect().height() / 2));
  EXPECT_LT(qGray(picture.pixel((QPointF(boxEdge) * scale).toPoint())), 100);
  EXPECT_EQ(picture.pixel((QPointF(20, 300) * scale).toPoint()), qRgb(255, 255, 255));

  // One fade plus 1100 ms have now passed since the save, and the HUD must still be up. The next
  // step adds 150 ms and another fade, which must cover the hiding too, so both checks depend on
  // kFadeDuration.
  screen->advance(1100);
  EXPECT_EQ(shownResultHUDs().size(), 1) << "up for 1.5 s";
  screen->advance(150 + ProgressHUD::kFadeDuration * 1000);
  EXPECT_TRUE(shownResultHUDs().isEmpty()) << "no HUD is left up";
  // The album directory is new for each test, so the count holds this save alone.
  EXPECT_EQ(albumFiles().size(), c.saved ? 1 : 0);
}

// The middle case asks for a path that SetUp never puts on the server. The case names become part
// of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSaverOutcome,
    ::testing::Values(PictureSaveCase{"saved", "files/save/red.png", true, qRgb(255, 0, 0)},
                      PictureSaveCase{"failedDownload", "files/save/missing.png", false, 0},
                      PictureSaveCase{"notAPicture", "files/save/broken.jpg", false, 0}),
    [](const ::testing::TestParamInfo<PictureSaveCase>& info) { return std::string(info.param.name); });

TEST_F(PictureSaverSampleServer, TwoSavesAtTheSameMomentGiveTwoPictures) {
  int finished = 0;
  QStringList saved;
  // The clock stands still between the two: both are asked for at the very same millisecond.
  for (const char* path : {"files/save/red.png", "files/save/blue.png"}) {
    // Neither call is waited for, so both saves are under way before the polling starts. Names
    // taken from the time alone would collide here.
    PictureSaver::savePictureWithURL(urlFor(QString::fromLatin1(path)), nullptr, [&](const QString& file) {
      ++finished;
      saved << file;
    });
  }
  ASSERT_TRUE(waitUntil([&] {
    screen->advance(0);
    return finished == 2;
  }));
  ASSERT_EQ(albumFiles().size(), 2);
  const QRgb first = QImage(albumFiles().at(0)).pixel(5, 5);
  const QRgb second = QImage(albumFiles().at(1)).pixel(5, 5);
  // Either order is right, since the album is listed by name and not by the order of the requests.
  EXPECT_TRUE((isNearColour(first, qRgb(255, 0, 0)) && isNearColour(second, qRgb(0, 0, 255))) ||
              (isNearColour(first, qRgb(0, 0, 255)) && isNearColour(second, qRgb(255, 0, 0))))
      << "one red and one blue picture: " << std::hex << first << " " << second;
  EXPECT_TRUE(leftDownloads().isEmpty());
}

TEST_F(PictureSaverSampleServer, ALeftoverFileOfTheSameNameIsNeitherResumedNorTouched) {
  const QString folder = LocalCacheDataPathConstant::userIconTmpCachePath();
  QDir().mkpath(folder);
  // The leftover gets the name that the present millisecond yields: at 1000 ms it would be
  // cacheImage_1000.jpg. The clock is not advanced afterwards, so the reservations and the save
  // below run into that very name.
  const qint64 now = Scheduler::current().now().toMSecsSinceEpoch();
  const QString leftover = QDir(folder).filePath(QStringLiteral("cacheImage_%1.jpg").arg(now));
  QFile file(leftover);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("half of an earlier download");
  file.close();

  const QString reserved = PictureSaver::reserveDownloadPath(folder);
  EXPECT_NE(reserved, leftover);
  const QString next = PictureSaver::reserveDownloadPath(folder);
  EXPECT_NE(next, reserved) << "the name is taken at once, before its download makes the file";
  // Reservations are kept outside this test's objects, so they are given back before the real
  // save.
  PictureSaver::releaseDownloadPath(reserved);
  PictureSaver::releaseDownloadPath(next);

  const QString saved = save(QStringLiteral("files/save/blue.png"));
  ASSERT_FALSE(saved.isEmpty());
  EXPECT_TRUE(isNearColour(QImage(saved).pixel(5, 5), qRgb(0, 0, 255))) << "the whole new picture, nothing kept";
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("half of an earlier download"));
  file.close();
  QFile::remove(leftover);
}

TEST_F(PictureSaverSampleServer, TheHUDsGoOnTheScreenOnTop) {
  // A screen presented over the one that saves, as the photo browser lies over its opener.
  auto* browser = new ViewController;
  browser->setModalPresentationStyle(ModalPresentationOverFullScreen);
  root->presentViewController(browser, false);
  screen->advance(500);
  // The HUD is created on the lower screen on purpose: the save has to move it to the view on top,
  // and it does so within the call, before any polling.
  auto* screenHud = new ProgressHUD(root->view());
  std::optional<QString> saved;
  PictureSaver::savePictureWithURL(urlFor(QStringLiteral("files/save/blue.png")), screenHud,
                                   [&](const QString& file) { saved = file; });
  EXPECT_EQ(screenHud->parentWidget(), browser->view()) << "the download's HUD shows over the browser";
  EXPECT_TRUE(screenHud->isShowing());
  ASSERT_TRUE(waitUntil([&] {
    screen->advance(0);
    return saved.has_value();
  }));
  EXPECT_FALSE(screenHud->isShowing());
  QList<ProgressHUD*> onBrowser;
  for (ProgressHUD* hud : browser->view()->findChildren<ProgressHUD*>()) {
    if (hud->isShowing()) onBrowser << hud;
  }
  ASSERT_EQ(onBrowser.size(), 1);
  EXPECT_EQ(onBrowser.first()->labelText(), QStringLiteral("保存成功"));
  // Lets the result HUD run out before the screen that carries it is dismissed.
  screen->advance(2500);
  root->dismissViewControllerAnimated(false);
  screen->advance(500);
}

TEST_F(PictureSaverSampleServer, TheLongPressOfferSavesOnlyWhenAskedTo) {
  // Cancelling comes first because it must find the album empty; after a real save the wait below
  // would end at once and report a picture.
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "保存图片" : "取消");
    ActionSheet* sheet = PictureSaver::offerToSavePictureWithURL(root->view(), urlFor(QStringLiteral("files/save/red.png")));
    ASSERT_NE(sheet, nullptr);
    screen->advance(500);
    ASSERT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("保存图片"));
    ASSERT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("取消"));
    Button* button = sheet->buttonAtIndex(save ? 0 : 1);
    screen->tap(button, button->rect().center());
    // Proving that nothing is saved means sitting out the whole limit, so the cancel round gets a
    // short one. The saving round ends as soon as a file appears.
    const bool savedOne = waitUntil([&] {
      screen->advance(100);
      return !albumFiles().isEmpty();
    }, save ? 10000 : 500);
    EXPECT_EQ(savedOne, save);
    screen->advance(3000);
  }
  EXPECT_EQ(albumFiles().size(), 1);
  EXPECT_TRUE(leftDownloads().isEmpty());
}

}  // namespace
