// What libPlatformMultimedia.so offers the app (Platform/Media/MultimediaBackend.h).

#include "Platform/Media/Multimedia/AudioCaptureRecorder.h"
#include "Platform/Media/Multimedia/MultimediaAudioStreamFactory.h"
#include "Platform/Media/Multimedia/MultimediaMoviePlayerFactory.h"
#include "Platform/Media/MultimediaBackend.h"

#include <type_traits>

// C linkage keeps the exported name unmangled, so that a lookup by plain string finds it. The
// factory is a static of the library: callers share it and must not delete it.
extern "C" Q_DECL_EXPORT AudioStreamFactory* starfanMultimediaAudioStreamFactory() {
  static MultimediaAudioStreamFactory factory;
  return &factory;
}

extern "C" Q_DECL_EXPORT MoviePlayerFactory* starfanMultimediaMoviePlayerFactory() {
  static MultimediaMoviePlayerFactory factory;
  return &factory;
}

// Unlike the factories, each call makes a new object that the caller must delete. No device is
// passed, so it records from the system's default input.
extern "C" Q_DECL_EXPORT AudioRecorder* starfanMultimediaCaptureRecorder(const QString& path,
                                                                       const AudioRecorderSettings& settings) {
  return new AudioCaptureRecorder(path, settings);
}

// The names the app looks for are these functions'.
static_assert(std::is_same_v<decltype(&starfanMultimediaAudioStreamFactory), MultimediaBackend::AudioStreamFactoryFunction>);
// The app casts the looked-up symbol without a check, so a changed signature has to fail here.
static_assert(std::is_same_v<decltype(&starfanMultimediaMoviePlayerFactory), MultimediaBackend::MoviePlayerFactoryFunction>);
static_assert(std::is_same_v<decltype(&starfanMultimediaCaptureRecorder), MultimediaBackend::CaptureRecorderFunction>);
