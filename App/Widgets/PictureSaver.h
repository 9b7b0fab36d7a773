#pragma once

#include <QString>

#include <functional>

class ActionSheet;
class ProgressHUD;
class QWidget;

// Saving a picture of a post into the user's saved-pictures album, the same way from every screen
// with a photo browser. The picture is downloaded into a file of its own in the temporary picture
// folder, decoded, written into the album (SavedPhotosAlbum) and the downloaded file is deleted. The
// outcome shows for 1.5 s as a HUD on the screen on top (the browser while it is open): "保存成功", or
// "保存失败" with the error mark when the download fails, the file is no picture or the album refuses
// it. A save never leaves a HUD up.
class PictureSaver {
 public:
  static constexpr double kResultDuration = 1.5;
  static constexpr const char* kSaveButtonTitle = "保存图片";
  static constexpr const char* kCancelButtonTitle = "取消";
  static constexpr const char* kSavedText = "保存成功";
  static constexpr const char* kFailedText = "保存失败";

  // The album file, or an empty path when the save failed.
  using Completion = std::function<void(const QString& savedPath)>;

  // The long-press offer: an action sheet on `view` with "保存图片" (destructive) and "取消";
  // "保存图片" saves the picture at `url`, cancelling does nothing. Answers the sheet.
  static ActionSheet* offerToSavePictureWithURL(QWidget* view, const QString& url);

  // Saves the picture at `url`. A screen that shows its own HUD while the picture downloads (the
  // browser's download button) passes it as `screenHud`: it is moved onto the screen on top, shown,
  // and hidden when the save ends, whatever the outcome. `completion` (may be empty) runs after the
  // result HUD is up.
  static void savePictureWithURL(const QString& url, ProgressHUD* screenHud = nullptr, Completion completion = {});

  // A new path "cacheImage_<n>.jpg" in `folder` (made when missing), <n> from the current time in
  // milliseconds, taken by no file on disk (a leftover is skipped, never reused or resumed) and by
  // no save under way until releaseDownloadPath(). Empty when the folder cannot be made.
  static QString reserveDownloadPath(const QString& folder);
  // Deletes the file and frees its name.
  static void releaseDownloadPath(const QString& path);

  // Where the result HUD goes: the view of the top-most screen of the key window; null when no window shows a screen.
  static QWidget* topMostView();
};
