#pragma once

#include <memory>

class AudioRecorder;
class AudioStreamFactory;
class MoviePlayerFactory;
class QString;
struct AudioRecorderSettings;

// The Qt Multimedia back end (Platform/Media/Multimedia) is the shared library
// libPlatformMultimedia.so, loaded the first time a sound, a video or a recording needs it
// (BackendLibrary), so that the client's start never loads Qt Multimedia or gstreamer.
namespace MultimediaBackend {

inline constexpr const char* kLibrary = "PlatformMultimedia";

// The library's entry points, by name.
using AudioStreamFactoryFunction = AudioStreamFactory* (*)();
inline constexpr const char* kAudioStreamFactory = "starfanMultimediaAudioStreamFactory";
using MoviePlayerFactoryFunction = MoviePlayerFactory* (*)();
inline constexpr const char* kMoviePlayerFactory = "starfanMultimediaMoviePlayerFactory";
using CaptureRecorderFunction = AudioRecorder* (*)(const QString& path, const AudioRecorderSettings& settings);
inline constexpr const char* kCaptureRecorder = "starfanMultimediaCaptureRecorder";

// The library's factories, loading it first when it is not yet.
AudioStreamFactory& audioStreamFactory();
MoviePlayerFactory& moviePlayerFactory();
std::unique_ptr<AudioRecorder> captureRecorder(const QString& path, const AudioRecorderSettings& settings);

}  // namespace MultimediaBackend
