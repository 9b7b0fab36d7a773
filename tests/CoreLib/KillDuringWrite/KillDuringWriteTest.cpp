// A writer killed at any moment leaves every file of the app whole: each reads as what it held
// before the write under way or as what that write put there, and start-up finds no leftover.
//
// The test runs its own executable again as the writer (ChildWritesUntilKilled, which does nothing
// unless started so), lets it write an archive, the encrypted store, the user defaults and the
// cookie jar over and over, generation after generation, and SIGKILLs it after a random number of
// finished writes, which it learns of through a pipe, and a random number of write calls more, which
// it counts in the writer's /proc/<pid>/io. KILL_TEST_KILLS sets the number of kills (40),
// KILL_TEST_SEED the random seed; scripts/kill-test.sh runs a few hundred.

#include "KillTestGenerations.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Storage/SaveFileLeftovers.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Runtime/UserDefaults.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

enum Kind { Archive, Store, Defaults, Cookies, KindCount };
const char* const kKindNames[KindCount] = {"archive", "store", "defaults", "cookies"};

const QString kArchiveName = QStringLiteral("KillTestPosts");
const QString kStoreKey = QStringLiteral("killTest");
const QString kDefaultsKey = QStringLiteral("KillTestValue");
const QList<QByteArray> kCookieNames = {"a", "b", "c"};
const QUrl kCookieUrl(QStringLiteral("http://127.0.0.1/"));
constexpr int kArchivedPosts = 40;

// The child learns of these through its environment.
const char* const kChildFd = "KILL_DURING_WRITE_FD";
const char* const kChildFrom = "KILL_DURING_WRITE_FROM";
const char* const kChildHomes[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};

using KillTestGenerations::generationOf;
using KillTestGenerations::payload;

// One generation of one kind, written the way the app writes it.
void writeGeneration(Kind kind, qint64 generation, PersistentCookieJar& jar) {
  switch (kind) {
    case Archive: {
      auto list = std::make_shared<PostsListNetRespondBean>();
      for (int i = 0; i < kArchivedPosts; ++i) {
        auto post = std::make_shared<Posts>();
        post->setPostsId(QString::number(i));
        post->setContent(payload(generation, 300));
        list->appendItem(post);
      }
      GlobalDataCacheForDisk::writeArchive(ModelArchive::archivedData(list), kArchiveName);
      break;
    }
    case Store:
      ApolloDB::sharedManager().setObject(payload(generation, 4000), kStoreKey);
      break;
    case Defaults:
      UserDefaults::standardUserDefaults().setObject(payload(generation, 2000), kDefaultsKey);
      break;
    case Cookies: {
      QList<QNetworkCookie> cookies;
      for (const QByteArray& name : kCookieNames) {
        QNetworkCookie cookie(name, payload(generation, 100).toUtf8());
        cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
        cookies << cookie;
      }
      jar.setCookiesFromUrl(cookies, kCookieUrl);
      break;
    }
    case KindCount: break;
  }
}

// The generation the file of `kind` holds, read the way the app reads it; nullopt when it does
// not read as one whole generation.
std::optional<qint64> readGeneration(Kind kind) {
  switch (kind) {
    case Archive: {
      const auto bytes = GlobalDataCacheForDisk::readArchive(kArchiveName);
      const auto list = bytes ? ModelArchive::unarchiveObject<PostsListNetRespondBean>(*bytes) : nullptr;
      if (!list || list->list().size() != kArchivedPosts) return std::nullopt;
      QSet<std::optional<qint64>> generations;
      for (const auto& post : list->listOf<Posts>()) generations.insert(generationOf(post->content(), 300));
      return generations.size() == 1 ? *generations.begin() : std::nullopt;
    }
    case Store: {
      ApolloDB& store = ApolloDB::sharedManager();
      if (!store.startSessionWithPasscode(QString::fromLatin1(ApolloDB::kStorePasscode))) return std::nullopt;
      return generationOf(store.objectForKey(kStoreKey).toString(), 4000);
    }
    case Defaults: {
      // Qt keeps a parsed settings file per path and reads it again only when its size or its
      // time to the millisecond changed; a copy under a new name is always read.
      QTemporaryDir snapshot;
      const QString copy = snapshot.filePath(QStringLiteral("userdefaults.ini"));
      if (!QFile::copy(UserDefaults::standardUserDefaults().filePath(), copy)) return std::nullopt;
      QSettings settings(copy, QSettings::IniFormat);
      if (settings.status() != QSettings::NoError) return std::nullopt;
      return generationOf(settings.value(kDefaultsKey).toString(), 2000);
    }
    case Cookies: {
      PersistentCookieJar jar(PersistentCookieJar::defaultFilePath());
      const QList<QNetworkCookie> cookies = jar.cookiesForUrl(kCookieUrl);
      QSet<QByteArray> names;
      QSet<std::optional<qint64>> generations;
      for (const QNetworkCookie& cookie : cookies) {
        names.insert(cookie.name());
        generations.insert(generationOf(QString::fromUtf8(cookie.value()), 100));
      }
      if (cookies.size() != kCookieNames.size() || names != QSet<QByteArray>(kCookieNames.begin(), kCookieNames.end()) ||
          generations.size() != 1)
        return std::nullopt;
      return *generations.begin();
    }
    case KindCount: break;
  }
  return std::nullopt;
}

// The names of a folder that `allowed` refuses, one text: what a kill left behind.
std::string unexpectedEntries(const QString& folder, const std::function<bool(const QString&)>& allowed) {
  QStringList unexpected;
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    if (!allowed(name)) unexpected << name;
  return unexpected.join(", ").toStdString();
}

std::function<bool(const QString&)> oneOf(const QStringList& names) {
  return [names](const QString& name) { return names.contains(name); };
}

// The temporary folder the killed writer's test main made for itself and could not remove; never
// anything outside the temporary folder.
void removeChildRoot(const QString& root) {
  const QString temp = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
  const QString canonical = QFileInfo(root).canonicalFilePath();
  if (QFileInfo(root).isAbsolute() && canonical.startsWith(temp) && canonical.size() > temp.size())
    QDir(canonical).removeRecursively();
}

// The writer's end of the pipe: one whole line per write(2), so the reader never sees half a line.
void report(int fd, const QByteArray& line) {
  const QByteArray whole = line + '\n';
  if (::write(fd, whole.constData(), whole.size()) != whole.size()) std::_Exit(3);
}

// The writer as a process of its own, with a pipe on which it reports each finished write.
class Writer {
 public:
  explicit Writer(qint64 from) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    readEnd_ = fds[0];
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.push_back(std::string(kChildFd) + "=3");
    environment.push_back(std::string(kChildFrom) + "=" + std::to_string(from));
    // The child's test main gives it fresh folders; it takes this process's back.
    for (const char* home : kChildHomes)
      environment.push_back(std::string("KILL_DURING_WRITE_") + home + "=" + qgetenv(home).toStdString());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    std::string filter = "--gtest_filter=KillDuringWrite.ChildWritesUntilKilled";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
  }
  ~Writer() {
    kill();
    if (readEnd_ >= 0) ::close(readEnd_);
  }

  bool started() const { return pid_ > 0 && readEnd_ >= 0; }

  // The next line the writer reports; nullopt once it is gone, or when it says nothing for long
  // (a writer that hangs fails the test instead of hanging it).
  std::optional<QByteArray> nextLine() {
    while (true) {
      const qsizetype end = buffer_.indexOf('\n');
      if (end >= 0) {
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        return line;
      }
      pollfd waiting{readEnd_, POLLIN, 0};
      if (::poll(&waiting, 1, 30000) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t got = ::read(readEnd_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, got);
    }
  }

  // Waits until the writer made `count` more write calls than now (its own count in
  // /proc/<pid>/io); false when it stops writing before. A kernel that keeps no such count
  // leaves the kill where the writer last reported.
  bool waitForWriteCalls(int count) {
    const auto calls = writeCalls();
    if (!calls) return true;
    QElapsedTimer stalled;  // only to fail a writer that hangs, never to time the kill
    stalled.start();
    for (qint64 last = *calls; true;) {
      const auto now = writeCalls();
      if (!now) return false;
      if (*now >= *calls + count) return true;
      if (*now != last) {
        last = *now;
        stalled.restart();
      } else if (stalled.hasExpired(30000)) {
        return false;
      }
    }
  }

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  std::optional<qint64> writeCalls() const {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid_));
    if (!io.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
      if (line.startsWith("syscw: ")) return line.mid(7).toLongLong();
    return std::nullopt;
  }

  pid_t pid_ = -1;
  int readEnd_ = -1;
  QByteArray buffer_;
};

}  // namespace

// Started only by the test below: writes generation after generation until it is killed.
TEST(KillDuringWrite, ChildWritesUntilKilled) {
  bool isChild = false;
  const int fd = qEnvironmentVariableIntValue(kChildFd, &isChild);
  if (!isChild) GTEST_SKIP() << "the writer that FilesReadAsOldOrNewAfterEveryKill starts";
  for (const char* home : kChildHomes) qputenv(home, qgetenv((QByteArray("KILL_DURING_WRITE_") + home).constData()));
  report(fd, "root " + qgetenv("TEST_ROOT_FOLDER"));

  ApolloDB::sharedManager().startSessionWithPasscode(QString::fromLatin1(ApolloDB::kStorePasscode));
  PersistentCookieJar jar(PersistentCookieJar::defaultFilePath());
  for (qint64 generation = qEnvironmentVariableIntValue(kChildFrom);; ++generation) {
    for (int kind = 0; kind < KindCount; ++kind) {
      writeGeneration(Kind(kind), generation, jar);
      report(fd, QByteArray(kKindNames[kind]) + ' ' + QByteArray::number(generation));
    }
  }
}

TEST(KillDuringWrite, FilesReadAsOldOrNewAfterEveryKill) {
  const int kills = qEnvironmentVariableIsSet("KILL_TEST_KILLS") ? qEnvironmentVariableIntValue("KILL_TEST_KILLS") : 40;
  const unsigned seed = qEnvironmentVariableIsSet("KILL_TEST_SEED") ? qEnvironmentVariableIntValue("KILL_TEST_SEED")
                                                                    : std::random_device{}();
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("KILL_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  // Up to three generations of the four kinds, so the kill lands in any write of any kind.
  std::uniform_int_distribution<int> writesBeforeKill(1, 3 * KindCount);
  // A generation makes about a dozen write calls (one per file written, the cookie jar's and the
  // settings' lock file, the reports).
  std::uniform_int_distribution<int> writeCallsBeforeKill(0, 12);
  // Only this test's files in the folders it checks.
  const ScopedFreshAppFolders folders;

  // Generation 0 of everything, and the archive folder's version marker, so no child wipes it.
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  ApolloDB::sharedManager().startSessionWithPasscode(QString::fromLatin1(ApolloDB::kStorePasscode));
  {
    PersistentCookieJar jar(PersistentCookieJar::defaultFilePath());
    for (int kind = 0; kind < KindCount; ++kind) writeGeneration(Kind(kind), 0, jar);
  }
  std::array<qint64, KindCount> onDisk{};  // generation 0 each
  qint64 next = 1;
  int leftoversRemoved = 0;

  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    const qint64 from = next;  // the writer's first generation of every kind
    Writer writer(from);
    ASSERT_TRUE(writer.started());
    const auto rootLine = writer.nextLine();
    ASSERT_TRUE(rootLine && rootLine->startsWith("root ")) << "the writer did not start";
    // The last generation of each kind the writer reported finished.
    std::array<std::optional<qint64>, KindCount> finished{};
    const auto take = [&](const QByteArray& line) {
      const QList<QByteArray> parts = line.split(' ');
      for (int kind = 0; kind < KindCount; ++kind)
        if (parts.size() == 2 && parts[0] == kKindNames[kind]) finished[kind] = parts[1].toLongLong();
    };
    for (int writes = writesBeforeKill(random); writes > 0; --writes) {
      const auto line = writer.nextLine();
      ASSERT_TRUE(line) << "the writer stopped by itself";
      take(*line);
    }
    // On to a random write call of the writer's own after the last report, so the kill lands
    // anywhere in a write and its commit, not only where the writer reported.
    ASSERT_TRUE(writer.waitForWriteCalls(writeCallsBeforeKill(random))) << "the writer stopped writing";
    writer.kill();
    while (const auto line = writer.nextLine()) take(*line);  // what it wrote before it died
    removeChildRoot(QString::fromUtf8(rootLine->mid(5)));

    for (int kind = 0; kind < KindCount; ++kind) {
      SCOPED_TRACE(kKindNames[kind]);
      // Old: the last finished write (or what was there); new: the write that may have been under way.
      const qint64 old = finished[kind].value_or(onDisk[kind]);
      const qint64 underWay = finished[kind] ? *finished[kind] + 1 : from;
      const std::optional<qint64> read = readGeneration(Kind(kind));
      ASSERT_TRUE(read.has_value()) << "the file does not read as one whole generation";
      EXPECT_TRUE(*read == old || *read == underWay) << "read " << *read << ", expected " << old << " or " << underWay;
      onDisk[kind] = *read;
      next = std::max(next, *read + 1);
      if (finished[kind]) next = std::max(next, *finished[kind] + 1);
    }

    leftoversRemoved += SaveFileLeftovers::removeAppLeftovers();
    const QString documents = LocalCacheDataPathConstant::documentsPath();
    EXPECT_EQ(unexpectedEntries(documents, oneOf({"Cookies", "data.apdb", "ImportantDataCache"})), "");
    EXPECT_EQ(unexpectedEntries(GlobalDataCacheForDisk::cacheDirectoryPath(), oneOf({ProjectHelper::appVersion(), kArchiveName})),
              "");
    const QFileInfo defaults(UserDefaults::standardUserDefaults().filePath());
    // QSettings' lock file, and QLockFile's guards of a stale lock's removal ("<lock>.rmlock",
    // "<lock>.rmlock.rmlock"), stay after a kill when they name their owner: the next process
    // sees the owner is gone and takes them.
    static const QRegularExpression lockNames(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(defaults.fileName() + ".lock") + "(\\.rmlock)*"));
    EXPECT_EQ(unexpectedEntries(defaults.path(),
                                [&](const QString& name) {
                                  return name == defaults.fileName() || lockNames.match(name).hasMatch();
                                }),
              "");
    if (HasFailure()) break;
  }
  RecordProperty("leftoversRemoved", leftoversRemoved);
  std::printf("%d kills, %d unfinished writes removed\n", kills, leftoversRemoved);
}
