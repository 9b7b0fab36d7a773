// The encrypted store's file as found on disk. The first byte picks what the rest is: even, the
// file's bytes as they stand (the cipher's own checks); odd, the plaintext, encrypted here with the
// store's passcode first, so the JSON reading is reached too. A file that opens keeps its content
// through a save and a fresh open; one that does not leaves the store empty.

#include "FuzzSupport.h"

#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Utils/AES256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool writeStoreFile(const QByteArray& bytes) {
  const QString path = ApolloDB::filePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QString passcode = QString::fromLatin1(ApolloDB::kStorePasscode);
  const QByteArray rest = FuzzSupport::bytes(data + 1, size - 1);
  QByteArray file = rest;
  if (data[0] % 2 == 1) {
    const auto cipher = AES256::AES256EncryptWithKey(rest, passcode);
    FUZZ_CHECK(cipher);
    file = *cipher;
  }
  FUZZ_CHECK(writeStoreFile(file));

  ApolloDB& store = ApolloDB::sharedManager();
  if (!store.startSessionWithPasscode(passcode)) {
    FUZZ_CHECK(store.dbData().isEmpty());
    return 0;
  }
  store.saveData();
  const QJsonObject saved = store.dbData();
  FUZZ_CHECK(store.startSessionWithPasscode(passcode));
  FUZZ_CHECK(store.dbData() == saved);
  return 0;
}
