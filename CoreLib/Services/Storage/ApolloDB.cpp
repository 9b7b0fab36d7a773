/*
 * Keeps a JSON object in memory and mirrors it to one encrypted file. Opening a session sets the
 * passcode, decrypts the bytes and parses them into dbData_. The setters and removers change
 * dbData_ and then call saveData(), which encrypts everything with the same passcode_ and replaces
 * the file. A session has to be opened before the first change, since a save writes whatever
 * dbData_ and passcode_ hold at that moment.
 */
#include "CoreLib/Services/Storage/ApolloDB.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Utils/AES256.h"
#include "Platform/Runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace {

constexpr int kMaxPasscodeBytes = 32;

// Present whenever the store would otherwise be written empty.
const QString kPlaceholderKey = QStringLiteral("apdbStatus");
const QString kPlaceholderValue = QStringLiteral("blank");

// The content as saved: the placeholder alone stands for an empty store and goes once there is more.
QJsonObject withPlaceholderRule(QJsonObject content) {
  if (content.isEmpty()) {
    content.insert(kPlaceholderKey, kPlaceholderValue);
  } else if (content.size() >= 2) {
    content.remove(kPlaceholderKey);
  }
  return content;
}

std::optional<QByteArray> encrypted(const QJsonObject& content, const QString& passcode) {
  return AES256::AES256EncryptWithKey(QJsonDocument(content).toJson(QJsonDocument::Compact), passcode);
}

bool writeFile(const QByteArray& bytes) {
  const QString path = ApolloDB::filePath();
  // QSaveFile makes its temporary file beside the target, so the folder has to exist before
  // open().
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  // commit() also returns false when the write above failed, so that result needs no check of its
  // own.
  return file.commit();
}

}  // namespace

QString ApolloDB::filePath() { return LocalCacheDataPathConstant::documentsPath() + "/data.apdb"; }

bool ApolloDB::startSessionWithPasscode(const QString& passcode) {
  // The limit counts UTF-8 bytes, not characters: eleven characters of three bytes each make 33
  // and are refused. Checking before any assignment keeps the open session intact on refusal.
  if (passcode.toUtf8().size() > kMaxPasscodeBytes) {
    Log::line("ApolloDB: passcode longer than 32 bytes refused");
    return false;
  }
  passcode_ = passcode;
  dbData_ = QJsonObject();

  const QString path = filePath();
  if (!QFile::exists(path)) {
    // The new file is read back below like an existing one, so a failed creation shows up as a
    // failed open.
    if (const auto bytes = encrypted(QJsonObject{{kPlaceholderKey, kPlaceholderValue}}, passcode_)) writeFile(*bytes);
  }

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return startSessionWithFileBytes(file.readAll(), passcode);
}

bool ApolloDB::startSessionWithFileBytes(const QByteArray& fileBytes, const QString& passcode) {
  if (passcode.toUtf8().size() > kMaxPasscodeBytes) {
    Log::line("ApolloDB: passcode longer than 32 bytes refused");
    return false;
  }
  passcode_ = passcode;
  // Emptied before decrypting, so that a failure further down can't leave the previous session's
  // content under the new passcode.
  dbData_ = QJsonObject();
  const auto plain = AES256::AES256DecryptWithKey(fileBytes, passcode_);
  if (!plain) return false;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(*plain, &error);
  if (error.error != QJsonParseError::NoError) {
    Log::line(QStringLiteral("Error: %1").arg(error.errorString()));
    return false;
  }
  if (!document.isObject()) return false;
  dbData_ = document.object();
  return true;
}

void ApolloDB::saveData() {
  // The rule is applied to the store in memory as well, so the placeholder can appear or vanish
  // there after a save. fileBytes() applies it to a copy instead.
  dbData_ = withPlaceholderRule(dbData_);
  if (const auto bytes = encrypted(dbData_, passcode_)) writeFile(*bytes);
}

std::optional<QByteArray> ApolloDB::fileBytes() const { return encrypted(withPlaceholderRule(dbData_), passcode_); }

void ApolloDB::setObject(const QJsonValue& object, const QString& key) {
  // QJsonObject::insert replaces an existing value, and an undefined value removes the key.
  dbData_.insert(key, object);
  saveData();
}

void ApolloDB::setObjects(const QList<QJsonValue>& objects, const QStringList& keys) {
  if (keys.size() < objects.size()) {
    Log::line("ApolloDB: fewer keys than objects, nothing set");
    return;
  }
  // Surplus keys are ignored, and a key given twice keeps its last object. The whole batch costs
  // one file write.
  for (qsizetype i = 0; i < objects.size(); ++i) dbData_.insert(keys[i], objects[i]);
  saveData();
}

void ApolloDB::removeObjectForKey(const QString& key) {
  dbData_.remove(key);
  saveData();
}

void ApolloDB::removeObjectsForKeys(const QStringList& keys) {
  for (const QString& key : keys) dbData_.remove(key);
  saveData();
}

QJsonValue ApolloDB::objectForKey(const QString& key) const { return dbData_.value(key); }

QList<QJsonValue> ApolloDB::objectsForKeys(const QStringList& keys) const {
  QList<QJsonValue> values;
  values.reserve(keys.size());
  for (const QString& key : keys) values.append(dbData_.value(key));
  return values;
}
