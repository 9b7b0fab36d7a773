/*
 * Looks up the libcrypto functions for AES-256-CBC on first use and shares one table of them.
 */
#include "CoreLib/Utils/OpenSslCipherLibrary.h"

#include "Platform/Runtime/SystemLibrary.h"

#include <openssl/opensslv.h>

const OpenSslCipherLibrary& OpenSslCipherLibrary::functions() {
  // The language runs a local static's initialiser once, even when several threads arrive
  // together.
  static const OpenSslCipherLibrary loaded = [] {
    // The library's file carries the major version of the headers compiled against.
    const SystemLibrary crypto("crypto", OPENSSL_VERSION_MAJOR);
    // Values are matched to fields by position, so this order must follow the struct's
    // declaration.
    return OpenSslCipherLibrary{
        SYSTEM_LIBRARY_FUNCTION(crypto, EVP_CIPHER_CTX_new), SYSTEM_LIBRARY_FUNCTION(crypto, EVP_CIPHER_CTX_free),
        SYSTEM_LIBRARY_FUNCTION(crypto, EVP_aes_256_cbc),    SYSTEM_LIBRARY_FUNCTION(crypto, EVP_CipherInit_ex),
        SYSTEM_LIBRARY_FUNCTION(crypto, EVP_CipherUpdate),   SYSTEM_LIBRARY_FUNCTION(crypto, EVP_CipherFinal_ex),
    };
  }();
  return loaded;
}
