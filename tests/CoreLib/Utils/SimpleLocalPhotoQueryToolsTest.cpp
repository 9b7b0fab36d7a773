/*
 * Checks that a query of the photo library answers once, with the folder's pictures or with an
 * error. query() names the folder in an environment variable, starts the query on the shared
 * instance, waits for the worker and then runs the main-queue work, which delivers the answer.
 * That order matters, since the worker has to finish before its result can be delivered.
 */
#include "CoreLib/Utils/SimpleLocalPhotoQueryTools.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cerrno>

namespace {

struct Answer {
  // Counted, so that an answer that never comes and one that comes twice both fail.
  int calls = 0;
  QList<std::shared_ptr<LocalPhoto>> photos;
  std::optional<ErrorBean> error;
};

// Queries the shared library pointed at `folder` and runs the worker and main-queue work through.
Answer query(const QString& folder) {
  ScopedVirtualScheduler clock(QDateTime::fromSecsSinceEpoch(1700000000));
  qputenv("STARFAN_PHOTO_LIBRARY", folder.toUtf8());
  Answer answer;
  SimpleLocalPhotoQueryTools::sharedInstance().queryLocalPhotoWithCompleteBlock(
      [&answer](const QList<std::shared_ptr<LocalPhoto>>& photos, const std::optional<ErrorBean>& error) {
        ++answer.calls;
        answer.photos = photos;
        answer.error = error;
      });
  GlobalQueue::waitForIdle();
  clock.runPending();
  qunsetenv("STARFAN_PHOTO_LIBRARY");
  return answer;
}

TEST(SimpleLocalPhotoQueryTools, DeliversTheLibrarysPhotosOnTheMainQueue) {
  QTemporaryDir dir;
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(dir.filePath("one.png")));

  const Answer answer = query(dir.path());
  EXPECT_EQ(answer.calls, 1);
  EXPECT_FALSE(answer.error.has_value());
  ASSERT_EQ(answer.photos.size(), 1);
  const LocalPhoto& photo = *answer.photos.first();
  EXPECT_EQ(photo.localPhoto(), PhotoAsset(dir.filePath("one.png")));
  EXPECT_TRUE(photo.photoIdFromServer().isEmpty());
  EXPECT_FALSE(photo.isChecked());
}

TEST(SimpleLocalPhotoQueryTools, ALibraryThatCannotBeReadStillAnswersWithAnError) {
  QTemporaryDir dir;
  // The subfolder "gone" is never created, which gives ENOENT and a path that the message can be
  // checked for.
  const Answer answer = query(dir.filePath("gone"));
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.photos.isEmpty());
  ASSERT_TRUE(answer.error.has_value());
  EXPECT_EQ(answer.error->errorCode(), ENOENT);
  EXPECT_TRUE(answer.error->errorMessage().contains("gone"));
}

}  // namespace
