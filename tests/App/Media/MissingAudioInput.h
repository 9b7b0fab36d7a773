#pragma once

#include "Platform/Media/AudioRecorder.h"

// The two ways the audio back end of a machine without a usable microphone answers a recording.
enum class MissingAudioInput {
  // No recorder is made at all.
  NoRecorder,
  // A recorder is made and creates its file, but its input does not start: what the capture
  // recorder answers where the system lists no audio input device.
  InputDoesNotStart,
};

const char* nameOf(MissingAudioInput missing);

// A factory for ScopedAudioRecorderFactory that answers as `missing` says.
AudioRecorder::Factory recordersWithout(MissingAudioInput missing);
