#include "ScopedUserDefaults.h"

#include "Platform/Runtime/UserDefaults.h"

#include <QSettings>

namespace {

// Every key and value of the user defaults' file (QSettings objects of one process share the file's
// content, so this sees every write of UserDefaults).
QMap<QString, QVariant> userDefaultsOnDisk() {
  QSettings file(UserDefaults::standardUserDefaults().filePath(), QSettings::IniFormat);
  QMap<QString, QVariant> values;
  for (const QString& key : file.allKeys()) values.insert(key, file.value(key));
  return values;
}

}  // namespace

ScopedUserDefaults::ScopedUserDefaults() : found_(userDefaultsOnDisk()) {}

ScopedUserDefaults::~ScopedUserDefaults() {
  UserDefaults& defaults = UserDefaults::standardUserDefaults();
  const QMap<QString, QVariant> now = userDefaultsOnDisk();
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!found_.contains(it.key())) defaults.removeObjectForKey(it.key());
  for (auto it = found_.begin(); it != found_.end(); ++it)
    if (now.value(it.key()) != it.value()) defaults.setObject(it.value(), it.key());
}
