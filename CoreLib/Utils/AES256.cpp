/*
 * Encrypts and decrypts whole byte arrays in one pass through OpenSSL's EVP functions. Both public
 * functions call crypt, which differs between them only in the direction flag, so key, vector and
 * padding match. Nothing is kept between calls, and every failure comes back as an empty optional.
 */
#include "CoreLib/Utils/AES256.h"

#include "CoreLib/Utils/OpenSslCipherLibrary.h"

#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace AES256 {
namespace {

constexpr int kKeyLength = 32;
constexpr int kBlockLength = 16;

// Counts UTF-8 bytes, not characters: "abc" gives 3 bytes and 29 zeros, while 11 characters of
// three bytes each make 33 and are refused.
std::optional<std::array<unsigned char, kKeyLength>> keyFromPasscode(const QString& passcode) {
  const QByteArray utf8 = passcode.toUtf8();
  if (utf8.size() > kKeyLength) return std::nullopt;
  std::array<unsigned char, kKeyLength> key{};
  std::memcpy(key.data(), utf8.constData(), static_cast<size_t>(utf8.size()));
  return key;
}

std::optional<QByteArray> crypt(const QByteArray& input, const QString& passcode, bool encrypt) {
  const auto key = keyFromPasscode(passcode);
  if (!key) return std::nullopt;
  // EVP lengths are int; this keeps the cast below and the total written from overflowing.
  if (input.size() > std::numeric_limits<int>::max() - kBlockLength) return std::nullopt;

  const OpenSslCipherLibrary& openssl = OpenSslCipherLibrary::functions();
  // The unique_ptr frees the context on every early return.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(openssl.EVP_CIPHER_CTX_new(),
                                                                      openssl.EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const unsigned char iv[kBlockLength] = {};
  if (openssl.EVP_CipherInit_ex(ctx.get(), openssl.EVP_aes_256_cbc(), nullptr, key->data(), iv, encrypt ? 1 : 0) != 1)
    return std::nullopt;

  // One block more than the input holds every padding the cipher may add.
  QByteArray output(input.size() + kBlockLength, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  if (openssl.EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                               static_cast<int>(input.size())) != 1)
    return std::nullopt;
  int finalWritten = 0;
  // Handles the last block: encrypting 20 bytes writes 16 in the update and 16 here, 32 in all.
  // When decrypting, the padding is checked and removed here, so output is not valid before this
  // succeeds.
  if (openssl.EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1) return std::nullopt;
  output.truncate(written + finalWritten);
  return output;
}

}  // namespace

std::optional<QByteArray> AES256EncryptWithKey(const QByteArray& data, const QString& key) {
  return crypt(data, key, true);
}

std::optional<QByteArray> AES256DecryptWithKey(const QByteArray& data, const QString& key) {
  return crypt(data, key, false);
}

}  // namespace AES256
