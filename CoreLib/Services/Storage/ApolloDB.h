#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The encrypted local key-value store: the whole content lives in memory as one JSON object and on
// disk as one AES-256 encrypted file, "data.apdb" in Documents. Every change rewrites the file.
// Not guarded: every call runs on the caller's thread (the main thread in practice).
class ApolloDB : public Singleton<ApolloDB> {
  friend class Singleton<ApolloDB>;

 public:
  // The passcode the app opens its store with.
  static constexpr const char* kStorePasscode = "73920485161";

  static ApolloDB& sharedManager() { return sharedInstance(); }

  // Where the store lives.
  static QString filePath();

  // Loads the file with `passcode`, creating it (holding the placeholder entry) when missing.
  // False when the passcode is longer than 32 UTF-8 bytes (nothing changes) or when the file cannot
  // be read, decrypted or parsed as a JSON object (the store is then empty).
  bool startSessionWithPasscode(const QString& passcode);
  // The same reading from a file's bytes, touching no file: what startSessionWithPasscode does once
  // the file is read.
  bool startSessionWithFileBytes(const QByteArray& fileBytes, const QString& passcode);

  // Writes the whole store to the file atomically; a failed encryption or write keeps the old file.
  void saveData();
  // The bytes saveData would write for the present content, or nothing when encryption fails.
  std::optional<QByteArray> fileBytes() const;

  void setObject(const QJsonValue& object, const QString& key);
  // Sets objects[i] under keys[i], then saves. When there are fewer keys than objects nothing is set.
  void setObjects(const QList<QJsonValue>& objects, const QStringList& keys);
  void removeObjectForKey(const QString& key);
  void removeObjectsForKeys(const QStringList& keys);

  // The value for `key`, or an undefined value when there is none.
  QJsonValue objectForKey(const QString& key) const;
  // The values of `keys` in order; a missing key gives an undefined value in its place.
  QList<QJsonValue> objectsForKeys(const QStringList& keys) const;

  // The store's content itself, not a copy.
  QJsonObject& allData() { return dbData_; }

  QJsonObject dbData() const { return dbData_; }
  void setDbData(const QJsonObject& dbData) { dbData_ = dbData; }
  QString passcode() const { return passcode_; }
  void setPasscode(const QString& passcode) { passcode_ = passcode; }

 private:
  ApolloDB() = default;

  QJsonObject dbData_;
  QString passcode_;
};
