/*
 * Exercises the folder paths, the recursive size and delete helpers, and the archive store on the
 * real file system. The path tests derive what they expect from the XDG variables or from the two
 * root folders, while the helper tests build small trees with writeFile and check what is counted
 * or left over. The archive tests share a fixture that sets the application version and then runs
 * the upgrade step, because a change of version empties the archive folder. Environment variables,
 * the application version and stored flags are process-wide or lasting state, so the tests that
 * change them put them back.
 */
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Storage/SimpleFolderTools.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  // Opening a file for writing does not create its parent folders, so they are made first and
  // callers can name a nested path such as root/inner/b.bin directly.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT_TRUE returns from this helper only, which is why it must return void; the
  // calling test is marked failed but runs on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The QFile destructor flushes and closes the file, so the bytes are on disk by the time the
  // caller measures or deletes them.
  file.write(bytes);
}

qint64 entrySize(const QString& path) {
  struct stat info {};
  // lstat does not follow links: a link reports its own size, the length of the target path it
  // stores, and a folder the size of its own entry. The latter depends on the file system, so
  // tests ask for it instead of writing a number down. A failure gives -1.
  return lstat(path.toUtf8().constData(), &info) == 0 ? info.st_size : -1;
}

QStringList entriesOf(const QString& folder) {
  // Hidden entries are listed too, so a leftover dot file would be noticed. A folder that does not
  // exist also gives an empty list, so callers check separately that it exists.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(LocalCacheDataPathConstant, FoldersLiveUnderTheXdgDataAndCacheFolders) {
  // Both variables must be set for this test: an unset one reads as an empty string, and the
  // expected path would then begin at /starfan.
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  EXPECT_EQ(LocalCacheDataPathConstant::documentsPath(), data + "/starfan/Documents");
  EXPECT_EQ(LocalCacheDataPathConstant::cachesPath(), cache + "/starfan");
  EXPECT_EQ(LocalCacheDataPathConstant::importantDataCachePath(), data + "/starfan/Documents/ImportantDataCache");
  EXPECT_EQ(LocalCacheDataPathConstant::domainbeanCachePath(), cache + "/starfan/DomainBeanCache");
}

// Points the XDG data and cache folders elsewhere for its scope.
struct ScopedXdgHomesElsewhere {
  // Declared first, so it exists when the constructor body builds paths from it, and it is removed
  // only after the destructor body has restored the variables.
  QTemporaryDir home;
  // Member initializers run before the constructor body, so these two hold the values from before
  // the move.
  const QByteArray data = qgetenv("XDG_DATA_HOME");
  const QByteArray cache = qgetenv("XDG_CACHE_HOME");
  ScopedXdgHomesElsewhere() {
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
  }
  ~ScopedXdgHomesElsewhere() {
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CACHE_HOME", cache);
  }
};

TEST(LocalCacheDataPathConstant, FoldersFollowTheXdgFoldersOfTheMoment) {
  // Asked once before the move, as start-up does.
  const QString documentsBefore = LocalCacheDataPathConstant::documentsPath();
  // If the path functions remembered their first answer, these early calls would fix it, and the
  // expectations inside the scope below would fail.
  const QString cachesBefore = LocalCacheDataPathConstant::cachesPath();
  {
    ScopedXdgHomesElsewhere moved;
    const QString home = moved.home.path();
    EXPECT_EQ(LocalCacheDataPathConstant::documentsPath(), home + "/data/starfan/Documents");
    EXPECT_EQ(LocalCacheDataPathConstant::importantDataCachePath(), home + "/data/starfan/Documents/ImportantDataCache");
    EXPECT_EQ(LocalCacheDataPathConstant::userDataCacheRootPath(), home + "/data/starfan/Documents/UserData");
    EXPECT_EQ(LocalCacheDataPathConstant::cachesPath(), home + "/cache/starfan");
    EXPECT_EQ(LocalCacheDataPathConstant::domainbeanCachePath(), home + "/cache/starfan/DomainBeanCache");
  }
  // The scope has ended and restored both variables, so the paths must be the earlier ones again.
  EXPECT_EQ(LocalCacheDataPathConstant::documentsPath(), documentsBefore);
  EXPECT_EQ(LocalCacheDataPathConstant::cachesPath(), cachesBefore);
}

TEST(LocalCacheDataPathConstant, EveryFolderHasItsNameAndParent) {
  const QString documents = LocalCacheDataPathConstant::documentsPath();
  const QString caches = LocalCacheDataPathConstant::cachesPath();
  // Each row pairs a path with its parent plus name. Only the first two lie under the documents
  // folder; the others lie under the caches folder.
  const struct {
    QString path;
    QString expected;
  } folders[] = {
      {LocalCacheDataPathConstant::userDataCacheRootPath(), documents + "/UserData"},
      {LocalCacheDataPathConstant::importantDataCachePath(), documents + "/ImportantDataCache"},
      {LocalCacheDataPathConstant::areaDatabaseCachePath(), caches + "/AreaDatabase"},
      {LocalCacheDataPathConstant::thumbnailCachePath(), caches + "/ThumbnailCachePath"},
      {LocalCacheDataPathConstant::HDImageCachePath(), caches + "/HDImageCachePath"},
      {LocalCacheDataPathConstant::userIconTmpCachePath(), caches + "/UserIconTmpCachePath"},
      {LocalCacheDataPathConstant::postsImageTmpCachePath(), caches + "/PostsImageTmpCachePath"},
      {LocalCacheDataPathConstant::postsAudioTmpCachePath(), caches + "/PostsAudioTmpCachePath"},
      {LocalCacheDataPathConstant::postsImageSyncToThirdPartyPlatformTmpCachePath(),
       caches + "/PostsImageSyncToThirdPartyPlatformTmpCachePath"},
      {LocalCacheDataPathConstant::domainbeanCachePath(), caches + "/DomainBeanCache"},
  };
  for (const auto& folder : folders) EXPECT_EQ(folder.path, folder.expected);

  // QStringList equality compares order as well as content, so a reordered list fails here.
  // AreaDatabase lies under the caches folder too but is not in this list.
  EXPECT_EQ(LocalCacheDataPathConstant::directoriesCanBeClearByTheUser(),
            (QStringList{caches + "/ThumbnailCachePath", caches + "/DomainBeanCache", caches + "/HDImageCachePath",
                         caches + "/UserIconTmpCachePath", caches + "/PostsImageTmpCachePath",
                         caches + "/PostsAudioTmpCachePath",
                         caches + "/PostsImageSyncToThirdPartyPlatformTmpCachePath"}));
}

TEST(LocalCacheDataPathConstant, ClearingRemovesOnlyTheContentsOfUserClearableFolders) {
  // Clearing empties the process's own folders: the services' files there (the answer cache's
  // database) would go with them.
  const ScopedFreshAppFolders folders;
  // All ten folders have to come from this call. The existence check in the loop runs before
  // writeFile, which would otherwise create a missing folder itself and hide the gap.
  LocalCacheDataPathConstant::createLocalCacheDirectories();
  // AreaDatabase is the telling case: it shares its parent with the clearable folders, so clearing
  // the whole caches folder would fail the check on the kept files.
  const QStringList kept = {LocalCacheDataPathConstant::importantDataCachePath(),
                            LocalCacheDataPathConstant::userDataCacheRootPath(),
                            LocalCacheDataPathConstant::areaDatabaseCachePath()};
  const QStringList clearable = LocalCacheDataPathConstant::directoriesCanBeClearByTheUser();
  // The size check below relies on this count: seven folders with one 100-byte file each.
  ASSERT_EQ(clearable.size(), 7);
  for (const QString& folder : kept + clearable) {
    ASSERT_TRUE(QDir(folder).exists()) << folder.toStdString();
    writeFile(folder + "/sub/file.bin", QByteArray(100, 'x'));
  }
  // The files make 700 bytes, but each sub folder may add the size of its own entry, which varies
  // between file systems, so only a lower bound is checked.
  EXPECT_GE(LocalCacheDataPathConstant::localCacheDataSize(), 7 * 100);

  LocalCacheDataPathConstant::clearLocalCache();

  for (const QString& folder : clearable) {
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(entriesOf(folder).isEmpty()) << folder.toStdString();
  }
  for (const QString& folder : kept) EXPECT_TRUE(QFile::exists(folder + "/sub/file.bin"));
  // The three kept folders still hold 300 bytes of files here, so a result of 0 also shows that
  // they are not part of the reported size.
  EXPECT_EQ(LocalCacheDataPathConstant::localCacheDataSize(), 0);
}

TEST(SimpleFolderTools, SizeWalkCountsFoldersAndLinksByTheirOwnEntries) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/root";
  writeFile(root + "/a.bin", QByteArray(1000, 'a'));
  writeFile(root + "/inner/b.bin", QByteArray(300, 'b'));
  ASSERT_TRUE(QFile::link(root + "/a.bin", root + "/link"));

  // The root's own entry is not in the sum. The link adds only its own few bytes, not another 1000
  // for the file it points at; a walk that followed links would count a.bin twice.
  const qint64 expected = 1000 + 300 + entrySize(root + "/inner") + entrySize(root + "/link");
  EXPECT_EQ(SimpleFolderTools::folderSizeAtPath3(root), expected);
  EXPECT_EQ(SimpleFolderTools::folderSizeAtPath3(dir.path() + "/missing"), 0);
  EXPECT_EQ(SimpleFolderTools::fileSizeAtPath1(root + "/a.bin"), 1000);
  EXPECT_EQ(SimpleFolderTools::fileSizeAtPath1(root + "/missing"), 0);
}

TEST(SimpleFolderTools, SizeWalkHandlesPathsLongerThanAnyFixedBuffer) {
  QTemporaryDir dir;
  QString deep = dir.path();
  // Each round adds a slash and a 100-character name, so 12 rounds add 1212 characters to the
  // temporary path. The length comes from depth because file systems limit a single name, commonly
  // to 255 bytes.
  for (int i = 0; i < 12; ++i) deep += "/" + QString(100, QChar('d' + i % 3));
  ASSERT_GT(deep.size(), 1200);
  writeFile(deep + "/leaf.bin", QByteArray(42, 'z'));
  // The leaf has 42 bytes, and each of the 12 folders must add at least one byte for its own
  // entry, so a walk that stops partway down falls short.
  EXPECT_GE(SimpleFolderTools::folderSizeAtPath3(dir.path()), 42 + 12);
}

TEST(SimpleFolderTools, DeleteKeepsOrRemovesTheRootFolder) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/root";
  writeFile(root + "/a/b.bin", "x");
  writeFile(root + "/c.bin", "y");
  // With false the folder is emptied, including its nested folder, but stays; with true, further
  // down, the folder itself goes as well.
  SimpleFolderTools::deleteFolderAtPath(root, false);
  EXPECT_TRUE(QDir(root).exists());
  EXPECT_TRUE(entriesOf(root).isEmpty());
  SimpleFolderTools::deleteFolderAtPath(root, true);
  EXPECT_FALSE(QDir(root).exists());
  SimpleFolderTools::deleteFolderAtPath(QString(), true);  // nothing to do, no crash

  // A link to a folder goes as a link: what it points at is not ours to delete.
  writeFile(dir.path() + "/elsewhere/kept.bin", "z");
  // This works only because root was deleted above: a link cannot be created where something
  // already exists.
  ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", root));
  SimpleFolderTools::deleteFolderAtPath(root, true);
  // isSymLink looks at the link itself, whereas an existence check would follow it and could not
  // tell a removed link from one whose target is gone.
  EXPECT_FALSE(QFileInfo(root).isSymLink());
  EXPECT_TRUE(QFile::exists(dir.path() + "/elsewhere/kept.bin"));
}

class ArchiveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The version has to be in place before the upgrade step runs. A test that left the store at
    // another version, such as 1.0.1, gets its archives wiped here.
    QCoreApplication::setApplicationVersion("1.0.0");
    GlobalDataCacheForDisk::newVersionUpgradeHandle();
  }
  // The application version belongs to the whole process, so a test that raised it must not pass
  // it on to the tests that follow.
  void TearDown() override { QCoreApplication::setApplicationVersion("1.0.0"); }
  static QString folder() { return GlobalDataCacheForDisk::cacheDirectoryPath(); }
};

TEST_F(ArchiveStoreTest, WritesReadsAndDeletes) {
  GlobalDataCacheForDisk::writeArchive(QByteArray("first"), "Homepage");
  EXPECT_EQ(GlobalDataCacheForDisk::readArchive("Homepage"), QByteArray("first"));
  GlobalDataCacheForDisk::writeArchive(QByteArray("second"), "Homepage");
  EXPECT_EQ(GlobalDataCacheForDisk::readArchive("Homepage"), QByteArray("second"));

  // Writing nullopt deletes the file. This differs from writing an empty QByteArray, which leaves
  // an empty file that still reads as present, as the next test shows.
  GlobalDataCacheForDisk::writeArchive(std::nullopt, "Homepage");
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Homepage").has_value());
  GlobalDataCacheForDisk::writeArchive(std::nullopt, "Homepage");  // deleting a missing file is fine
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("TopicList").has_value());
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive(QString()).has_value());
}

TEST_F(ArchiveStoreTest, ReadsInPlaceWhatReadArchiveReads) {
  struct Case {
    const char* name;
    // The optional separates two cases that are easily confused: an engaged but empty value is a
    // file of zero bytes, nullopt is no file at all.
    std::optional<QByteArray> written;  // nothing: no file
  };
  // The explicit length of 16 keeps the bytes after the embedded zero (9 before it, the zero, 6
  // after); without it the text would end at 9 bytes.
  const Case cases[] = {
      {"an archive", QByteArray("archived \0 bytes", 16)},
      {"an empty file", QByteArray()},
      {"a missing file", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one name, so each write replaces what the previous case left; for the last
    // one, nullopt deletes the empty file.
    GlobalDataCacheForDisk::writeArchive(c.written, "StarPostsList");
    int calls = 0;
    // A starting value that is not empty makes an empty file that was really read differ from a
    // reader that never ran.
    QByteArray seen("untouched");
    const bool found = GlobalDataCacheForDisk::readArchiveInPlace("StarPostsList", [&](QByteArrayView bytes) {
      ++calls;
      // The view is copied into an array of its own, so the comparison after the call does not
      // depend on how long the viewed bytes live.
      seen = bytes.toByteArray();
    });
    EXPECT_EQ(found, c.written.has_value());
    EXPECT_EQ(calls, c.written ? 1 : 0);
    if (c.written) {
      EXPECT_EQ(seen, *c.written);
    }
    EXPECT_EQ(GlobalDataCacheForDisk::readArchive("StarPostsList"), c.written);
  }
  // An empty name must report false without running the reader at all; running it would record a
  // failure.
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchiveInPlace(QString(), [](QByteArrayView) { ADD_FAILURE(); }));
}

// Makes a folder refuse new files, even for root (immutable flag), or read-only for others.
class LockedFolder {
 public:
  // A refused lock is not an error here. Users must ask locked() before relying on it, and the
  // destructor undoes only a lock that was obtained.
  explicit LockedFolder(const QString& path) : path_(path) { locked_ = setImmutable(true); }
  ~LockedFolder() { if (locked_) setImmutable(false); }
  bool locked() const { return locked_; }

 private:
  bool setImmutable(bool on) {
    // Root is not held back by permission bits, so only other users get the simple way: removing
    // the owner's write permission stops new entries in the folder.
    if (geteuid() != 0) {
      return QFile::setPermissions(path_, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The flag is changed through an open descriptor, for which read access is enough; O_DIRECTORY
    // makes the open fail if the path is not a folder.
    const int fd = open(path_.toUtf8().constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the immutable bit is changed in the flags just read, so the folder's other attributes
    // survive. If reading them failed, the && below skips the write, which would otherwise store
    // flags built from 0.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
  }
  QString path_;
  bool locked_ = false;
};

TEST_F(ArchiveStoreTest, AFailedWriteKeepsTheOldFile) {
  GlobalDataCacheForDisk::writeArchive(QByteArray("kept"), "LatestLoginNetRespondBean");
  {
    LockedFolder lock(folder());
    // The skip returns from the test, and leaving the scope destroys the lock object as usual.
    if (!lock.locked()) GTEST_SKIP() << "this file system cannot lock a folder";
    // The lock stops new entries, not writes into a file already there. A store that truncated the
    // old file in place would succeed and leave "replacement", so the test passes only if the new
    // content needs a new file first.
    GlobalDataCacheForDisk::writeArchive(QByteArray("replacement"), "LatestLoginNetRespondBean");
  }
  // Read after the scope has unlocked the folder, which later tests need writable again.
  EXPECT_EQ(GlobalDataCacheForDisk::readArchive("LatestLoginNetRespondBean"), QByteArray("kept"));
}

TEST_F(ArchiveStoreTest, AVersionChangeWipesArchivesButKeepsFlags) {
  GlobalDataCacheForDisk::writeArchive(QByteArray("user"), "LatestLoginNetRespondBean");
  GlobalDataCacheForDisk::writeArchive(QByteArray("lists"), "NewsPostsList");
  GlobalDataCacheForDisk::setShowedUserUpgradeDialogMark(true);
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(17);

  GlobalDataCacheForDisk::newVersionUpgradeHandle();  // same version: nothing happens
  EXPECT_EQ(GlobalDataCacheForDisk::readArchive("NewsPostsList"), QByteArray("lists"));

  QCoreApplication::setApplicationVersion("1.0.1");
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  // The new version's name is the only entry left in the folder, so both archives are gone, while
  // the mark and the count of 17 survive the same wipe.
  EXPECT_EQ(entriesOf(folder()), QStringList{"1.0.1"});
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("LatestLoginNetRespondBean").has_value());
  EXPECT_TRUE(GlobalDataCacheForDisk::isShowedUserUpgradeDialog());
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 17);
  // Since these two values outlive a version change, they would also reach later tests unless
  // reset here.
  GlobalDataCacheForDisk::setShowedUserUpgradeDialogMark(false);
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(0);
}
