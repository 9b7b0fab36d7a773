/*
 * Takes a picture from its URL into the user's album by way of a temporary file, and tells the
 * user how it went. A save reserves a file name, downloads into it, decodes the file and hands the
 * image to the album. Whichever step ends the save, one shared closing function frees the name,
 * hides the caller's HUD, shows the result and runs the completion. The reserved names sit in a
 * set without a lock, so saves belong on one thread.
 */
#include "App/Widgets/PictureSaver.h"

#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/ErrorHUD.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestOperationPriorityEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSet>

namespace {

// The download files of saves under way: the engine empties a file when its download starts, so a
// name is kept here, not on disk, until its save ends.
QSet<QString>& pictureDownloadsUnderWay() {
  static QSet<QString> paths;
  return paths;
}

void showPictureSaveResult(bool saved) {
  QWidget* on = PictureSaver::topMostView();
  if (!saved) {
    ErrorHUD::show(on, QString::fromUtf8(PictureSaver::kFailedText));
    return;
  }
  if (!on) return;
  auto* hud = new ProgressHUD(on);
  hud->setMode(ProgressHUDModeCustomView);
  hud->setLabelText(QString::fromUtf8(PictureSaver::kSavedText));
  hud->setRemoveFromSuperViewOnHide(true);
  hud->show(true);
  hud->hide(true, PictureSaver::kResultDuration);
}

}  // namespace

QWidget* PictureSaver::topMostView() {
  Window* window = Window::keyWindow();
  ViewController* top = window ? window->topMostViewController() : nullptr;
  return top ? top->view() : nullptr;
}

QString PictureSaver::reserveDownloadPath(const QString& folder) {
  if (!QDir().mkpath(folder)) return {};
  const QDir dir(folder);
  qint64 number = Scheduler::current().now().toMSecsSinceEpoch();
  // With a clock value of 1000, a file cacheImage_1000.jpg on disk and 1001 held by a running
  // save, this returns cacheImage_1002.jpg. The name is recorded before returning, so a second
  // call in the same millisecond moves on although no file exists yet.
  for (;; ++number) {
    const QString path = dir.filePath(QStringLiteral("cacheImage_%1.jpg").arg(number));
    if (QFile::exists(path) || pictureDownloadsUnderWay().contains(path)) continue;
    pictureDownloadsUnderWay().insert(path);
    return path;
  }
}

void PictureSaver::releaseDownloadPath(const QString& path) {
  pictureDownloadsUnderWay().remove(path);
  QFile::remove(path);
}

ActionSheet* PictureSaver::offerToSavePictureWithURL(QWidget* view, const QString& url) {
  return Blocks::presentOnView(view, QString(), QString::fromUtf8(kCancelButtonTitle), QString::fromUtf8(kSaveButtonTitle), {},
                        {}, [url](ActionSheet*) { savePictureWithURL(url); }, {});
}

void PictureSaver::savePictureWithURL(const QString& url, ProgressHUD* screenHud, Completion completion) {
  // Weak, because the download can outlast the screen that owns the HUD.
  QPointer<ProgressHUD> hud(screenHud);
  if (hud) {
    if (QWidget* on = topMostView(); on && hud->parentWidget() != on) {
      // Changing a widget's parent hides it, so the show() below is needed even for a HUD that was
      // already visible.
      hud->setParent(on);
      hud->setGeometry(on->rect());
    }
    hud->raise();
    hud->show(true);
  }
  // An empty `downloaded` means no name was reserved, and an empty `savedPath` means the save
  // failed. The waiting HUD is hidden before the result appears.
  auto finish = [hud, completion](const QString& downloaded, const QString& savedPath) {
    if (!downloaded.isEmpty()) releaseDownloadPath(downloaded);
    if (hud) hud->hide(true);
    showPictureSaveResult(!savedPath.isEmpty());
    if (completion) completion(savedPath);
  };

  const QString path = reserveDownloadPath(LocalCacheDataPathConstant::userIconTmpCachePath());
  if (path.isEmpty()) {
    Log::line(QStringLiteral("No temporary file to save a picture into"));
    finish(QString(), QString());
    return;
  }
  // A fresh file every time: nothing of an earlier download is kept or resumed.
  SimpleNetworkEngineSingleton::sharedInstance().requestDownloadFileWithUrl(
      url, path, QStringLiteral("GET"), NetRequestOperationPriorityNormal, {}, false, {},
      [finish](const QString& downloaded) {
        const QImage picture(downloaded);
        if (picture.isNull()) {
          Log::line(QStringLiteral("The downloaded file is no picture: %1").arg(downloaded));
          finish(downloaded, QString());
          return;
        }
        SavedPhotosAlbum().saveImage(picture, [finish, downloaded](const QString& savedPath, const DeviceError&) {
          finish(downloaded, savedPath);
        });
      },
      [finish, path](const ErrorBean& error) {
        Log::line(QStringLiteral("Saving a picture failed to download: %1").arg(error.errorMessage()));
        // The reserved path is used here because the error answer carries no file name; without
        // this call the name would stay taken.
        finish(path, QString());
      });
}
