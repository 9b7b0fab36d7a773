/*
 * Keeps small persistent values in one INI file through QSettings. The typed setters all go
 * through setObject(), which syncs after the write, as removal does; the typed getters convert
 * whatever variant is stored.
 */
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

UserDefaults& UserDefaults::standardUserDefaults() {
  static UserDefaults instance;
  return instance;
}

UserDefaults::UserDefaults() {
  // Read once, when the first standardUserDefaults() call builds the instance: an application name
  // set later does not move the file.
  const QString app = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("starfan")
                                                                    : QCoreApplication::applicationName();
  const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QLatin1Char('/') + app + QStringLiteral("/userdefaults.ini");
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

UserDefaults::~UserDefaults() = default;

bool UserDefaults::boolForKey(const QString& key) const { return settings_->value(key).toBool(); }

qint64 UserDefaults::integerForKey(const QString& key) const { return settings_->value(key).toLongLong(); }

// A missing key comes back as an invalid QVariant, which tells it apart from a stored false or 0.
QVariant UserDefaults::objectForKey(const QString& key) const { return settings_->value(key); }

void UserDefaults::setBool(bool value, const QString& key) { setObject(value, key); }

void UserDefaults::setInteger(qint64 value, const QString& key) { setObject(value, key); }

void UserDefaults::setObject(const QVariant& value, const QString& key) {
  settings_->setValue(key, value);
  settings_->sync();
}

void UserDefaults::removeObjectForKey(const QString& key) {
  settings_->remove(key);
  settings_->sync();
}

QString UserDefaults::filePath() const { return settings_->fileName(); }
