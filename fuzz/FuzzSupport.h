#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BaseModel;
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

// A server answer to one of `prefixes` (declared operations, each with a response class), through
// the engine's whole answer path: unpack, JSON, envelope, data, the response bean and the
// operation's own validity test. The first byte picks the operation when there are several; the
// rest is the body. Checks the path's promises: exactly one of a response bean or an error, the
// bean of the operation's class, and an archive of it that reads back and writes back the same
// bytes. Gives the bean, or null after an error.
std::shared_ptr<BaseModel> checkAnswer(const QStringList& prefixes, const uint8_t* data, size_t size);

// The operations of the answer target `name` (fuzz/<name>Fuzz.cpp), in the order its first byte picks
// them: what the target parses, and what fuzz_make_seeds asks the sample server for its seeds.
const QStringList& answerOperations(const QString& name);
// Every answer target's name.
QStringList answerTargets();

}  // namespace FuzzSupport

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) FuzzSupport::fail(#condition); \
  } while (false)
