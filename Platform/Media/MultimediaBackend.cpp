/*
 * Resolves the library's entry points by name on first use and keeps each result in a
 * function-local static, so later calls skip the lookup.
 */
#include "Platform/Media/MultimediaBackend.h"

#include "Platform/Media/AudioRecorder.h"
#include "Platform/Runtime/BackendLibrary.h"

namespace {
// Function must match the exported signature exactly, as the cast checks nothing.
template <class Function>
Function multimediaFunction(const char* name) {
  return reinterpret_cast<Function>(BackendLibrary::require(QString::fromLatin1(MultimediaBackend::kLibrary), name));
}
}  // namespace

AudioStreamFactory& MultimediaBackend::audioStreamFactory() {
  static AudioStreamFactory* factory = multimediaFunction<AudioStreamFactoryFunction>(kAudioStreamFactory)();
  return *factory;
}

MoviePlayerFactory& MultimediaBackend::moviePlayerFactory() {
  static MoviePlayerFactory* factory = multimediaFunction<MoviePlayerFactoryFunction>(kMoviePlayerFactory)();
  return *factory;
}

std::unique_ptr<AudioRecorder> MultimediaBackend::captureRecorder(const QString& path, const AudioRecorderSettings& settings) {
  // Only the entry point is kept; each call makes a new recorder, owned by the returned pointer.
  static const CaptureRecorderFunction make = multimediaFunction<CaptureRecorderFunction>(kCaptureRecorder);
  return std::unique_ptr<AudioRecorder>(make(path, settings));
}
