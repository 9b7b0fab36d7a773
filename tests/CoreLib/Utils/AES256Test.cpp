/*
 * Checks encryption under a text passcode against the OpenSSL tool, so the two must agree on key,
 * mode and padding and not merely undo their own work. Text goes from the helper to the tool and
 * then back the other way. The remaining tests feed in an overlong passcode and damaged
 * ciphertext, where the answer must be an empty optional.
 */
#include "CoreLib/Utils/AES256.h"

#include "support/OpenSslCli/OpenSslCli.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

const QString kAppPasscode = QStringLiteral("73920485161");
// 30 bytes of CJK text plus two ASCII bytes: exactly the 32 bytes a key may hold.
const QString kLongestPasscode = QString(10, QChar(0x5BC6)) + "ab";

TEST(AES256, AgreesWithTheOpenSslToolBothWays) {
  const QList<QString> passcodes = {QString(), kAppPasscode, kLongestPasscode};
  // The lengths 0, 5, 16 and 155 sit around the block size: 16 bytes gain a whole block of padding
  // and become 32, while 155 become 160.
  const QList<QByteArray> plains = {QByteArray(), QByteArray("short"), QByteArray(16, 'x'),
                                    QStringLiteral("{\"名字\":\"澜星\",\"n\":[1,2,3]}").toUtf8().repeated(5)};
  for (const QString& passcode : passcodes) {
    for (const QByteArray& plain : plains) {
      SCOPED_TRACE(passcode.toStdString() + " / " + plain.toStdString());
      const auto cipher = AES256::AES256EncryptWithKey(plain, passcode);
      ASSERT_TRUE(cipher.has_value());
      // PKCS#7 always adds 1 to 16 bytes.
      EXPECT_EQ(cipher->size(), (plain.size() / 16 + 1) * 16);
      EXPECT_EQ(OpenSslCli::decrypt(*cipher, passcode), plain);

      const auto theirs = OpenSslCli::encrypt(plain, passcode);
      ASSERT_TRUE(theirs.has_value());
      EXPECT_EQ(AES256::AES256DecryptWithKey(*theirs, passcode), plain);
    }
  }
}

TEST(AES256, RefusesAPasscodeLongerThan32Bytes) {
  const QString tooLong = kLongestPasscode + "c";
  EXPECT_FALSE(AES256::AES256EncryptWithKey("data", tooLong).has_value());
  const auto cipher = AES256::AES256EncryptWithKey("data", kLongestPasscode);
  ASSERT_TRUE(cipher.has_value());
  // The ciphertext itself is valid, so only the 33-byte passcode can cause this refusal.
  EXPECT_FALSE(AES256::AES256DecryptWithKey(*cipher, tooLong).has_value());
}

TEST(AES256, ReportsDamagedOrForeignCiphertext) {
  const auto cipher = AES256::AES256EncryptWithKey(QByteArray(40, 'a'), kAppPasscode);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_FALSE(AES256::AES256DecryptWithKey(*cipher, "00000000000").has_value()) << "wrong key";
  EXPECT_FALSE(AES256::AES256DecryptWithKey(cipher->left(cipher->size() - 1), kAppPasscode).has_value())
      << "not a whole number of blocks";
  // Overwriting keeps the length at 48 bytes, so the block count is still whole and the padding
  // has to give the damage away.
  QByteArray damaged = *cipher;
  damaged.replace(damaged.size() - 4, 4, "XXXX");
  EXPECT_FALSE(AES256::AES256DecryptWithKey(damaged, kAppPasscode).has_value()) << "last block changed: bad padding";
  EXPECT_FALSE(AES256::AES256DecryptWithKey(QByteArray(), kAppPasscode).has_value()) << "empty";
}

}  // namespace
