#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The app's small persistent flags: one settings file under the user's config folder. A missing
// key reads as false or 0. Every write reaches the disk at once, so a flag survives a crash.
class UserDefaults {
 public:
  static UserDefaults& standardUserDefaults();

  bool boolForKey(const QString& key) const;
  qint64 integerForKey(const QString& key) const;
  QVariant objectForKey(const QString& key) const;

  void setBool(bool value, const QString& key);
  void setInteger(qint64 value, const QString& key);
  void setObject(const QVariant& value, const QString& key);
  void removeObjectForKey(const QString& key);

  QString filePath() const;

  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;
  ~UserDefaults();

 private:
  UserDefaults();
  std::unique_ptr<QSettings> settings_;
};
