#pragma once

#include <openssl/evp.h>

// The functions of OpenSSL's libcrypto that the app's cipher (AES256) calls, loaded with the
// library by the first use: nothing before the first frame encrypts or decrypts, so a start does
// not map the library (SystemLibrary).
struct OpenSslCipherLibrary {
  decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
  decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
  decltype(&::EVP_aes_256_cbc) EVP_aes_256_cbc;
  decltype(&::EVP_CipherInit_ex) EVP_CipherInit_ex;
  decltype(&::EVP_CipherUpdate) EVP_CipherUpdate;
  decltype(&::EVP_CipherFinal_ex) EVP_CipherFinal_ex;

  // Loads the library the first time (from any thread).
  static const OpenSslCipherLibrary& functions();
};
