#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class ClassInfo;

// What every fuzz target shares. LLVMFuzzerInitialize (FuzzSupport.cpp) prepares the process once:
// a QCoreApplication, and the app's folders (XDG data, cache, config) inside a fresh temporary
// directory, so a target that writes files never touches the user's own.
namespace FuzzSupport {

// The input as bytes, without copying; valid while the input is.
inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Stops the process as a crash, so that libFuzzer keeps the input and the replay fails: a broken
// promise of the code under test, found without a sanitizer's help.
[[noreturn]] void fail(const char* what);

// A declared server operation whose answers make a response bean.
struct ResponseOperation {
  QString prefix;
  QString path;
  QString httpMethod;
  const ClassInfo* respondClass;
};
// Every such operation, in prefix order: the index a target picks from its first byte, and the one
// fuzz_make_seeds writes seeds for.
const std::vector<ResponseOperation>& responseOperations();

}  // namespace FuzzSupport

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) FuzzSupport::fail(#condition); \
  } while (false)
