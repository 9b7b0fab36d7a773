#include "CoreLib/Services/Storage/SaveFileLeftovers.h"

#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Utils/SimpleAreaQueryTools.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace {

// Qt fills the six places of its temporary name with ASCII letters only.
constexpr int kRandomLength = 6;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The target a leftover name stands beside, or a null text when the name is no leftover's.
QString targetOf(const QString& fileName) {
  const qsizetype dot = fileName.size() - kRandomLength - 1;
  if (dot < 1 || fileName.at(dot) != u'.') return {};
  for (qsizetype i = dot + 1; i < fileName.size(); ++i)
    if (!isAsciiLetter(fileName.at(i))) return {};
  return fileName.left(dot);
}

bool isMd5Name(const QString& name) {
  static const QRegularExpression md5(QStringLiteral("^[0-9a-f]{32}$"));
  return md5.match(name).hasMatch();
}

// The pictures prepared for posts are "<md5>.jpg".
bool isPreparedPictureName(const QString& name) {
  return name.endsWith(QLatin1String(".jpg")) && isMd5Name(name.chopped(4));
}

// QSettings guards each write with "<file>.lock" (QLockFile: the owner's pid, name and host), and
// QLockFile guards the removal of a stale lock with "<lock>.rmlock" (and that one's removal with
// "<lock>.rmlock.rmlock", ...). A kill between making such a file and filling it leaves it empty,
// and Qt takes a lock it cannot read for held until it is 30 s old: the first flag written after
// such a start would wait that long. A lock with its owner in it stays; Qt sees whether the owner
// still runs.
bool isLockOf(const QString& name, const QString& targetName) {
  static const QRegularExpression rmlocks(QStringLiteral("^(\\.rmlock)*$"));
  const QString lock = targetName + QStringLiteral(".lock");
  return name.startsWith(lock) && rmlocks.match(QStringView(name).mid(lock.size())).hasMatch();
}

int removeUnreadableLocksOf(const QString& filePath) {
  const QFileInfo target(filePath);
  QDir dir(target.absolutePath());
  int removed = 0;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (!isLockOf(name, target.fileName())) continue;
    QLockFile lock(dir.filePath(name));
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application) || !dir.remove(name)) continue;
    Log::line(QStringLiteral("Removed an unfinished lock: %1").arg(dir.filePath(name)));
    ++removed;
  }
  return removed;
}

}  // namespace

int SaveFileLeftovers::removeLeftoversOf(const QString& filePath) {
  const QFileInfo target(filePath);
  const QString targetName = target.fileName();
  return removeLeftoversIn(target.absolutePath(), [&targetName](const QString& name) { return name == targetName; });
}

int SaveFileLeftovers::removeLeftoversIn(const QString& folder,
                                         const std::function<bool(const QString& targetName)>& ownsName) {
  if (folder.isEmpty() || !ownsName) return 0;
  QDir dir(folder);
  int removed = 0;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString target = targetOf(name);
    if (target.isNull() || !ownsName(target)) continue;
    if (dir.remove(name)) {
      ++removed;
      Log::line(QStringLiteral("Removed an unfinished write: %1").arg(dir.filePath(name)));
    }
  }
  return removed;
}

int SaveFileLeftovers::removeAppLeftovers() {
  int removed = 0;
  const QString userDefaults = UserDefaults::standardUserDefaults().filePath();
  for (const QString& file : {PersistentCookieJar::defaultFilePath(), ApolloDB::filePath(), userDefaults,
                              SimpleAreaQueryTools::databasePath()})
    removed += removeLeftoversOf(file);
  removed += removeUnreadableLocksOf(userDefaults);
  // Every file of the archive folder is an archive (or the version marker, never rewritten).
  removed += removeLeftoversIn(GlobalDataCacheForDisk::cacheDirectoryPath(), [](const QString&) { return true; });
  removed += removeLeftoversIn(MyCustomMKNetworkEngineForImageDownload::cacheDirectoryName(), isMd5Name);
  for (const QString& folder : {LocalCacheDataPathConstant::postsImageTmpCachePath(),
                                LocalCacheDataPathConstant::postsImageSyncToThirdPartyPlatformTmpCachePath()})
    removed += removeLeftoversIn(folder, isPreparedPictureName);
  return removed;
}
