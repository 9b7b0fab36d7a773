// The encrypted store's file as found on disk, read from its bytes without touching the file. The
// first byte picks what the rest is: even, the file's bytes as they stand (the cipher's own checks);
// odd, the plaintext, encrypted here with the store's passcode first, so the JSON reading is reached
// too. A file that opens keeps its content through the bytes a save would write; one that does not
// leaves the store empty.

#include "FuzzSupport.h"

#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Utils/AES256.h"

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

  ApolloDB& store = ApolloDB::sharedManager();
  if (!store.startSessionWithFileBytes(file, passcode)) {
    FUZZ_CHECK(store.dbData().isEmpty());
    return 0;
  }
  const auto saved = store.fileBytes();
  FUZZ_CHECK(saved);
  const QJsonObject loaded = store.dbData();
  FUZZ_CHECK(store.startSessionWithFileBytes(*saved, passcode));
  // The save drops the placeholder beside other keys and adds it to an empty store; nothing else changes.
  QJsonObject expected = loaded;
  if (expected.isEmpty()) expected.insert(QStringLiteral("apdbStatus"), QStringLiteral("blank"));
  else if (expected.size() >= 2) expected.remove(QStringLiteral("apdbStatus"));
  FUZZ_CHECK(store.dbData() == expected);
  // What was saved once saves again to the same content.
  const auto savedAgain = store.fileBytes();
  FUZZ_CHECK(savedAgain);
  FUZZ_CHECK(store.startSessionWithFileBytes(*savedAgain, passcode));
  FUZZ_CHECK(store.dbData() == expected);
  return 0;
}
