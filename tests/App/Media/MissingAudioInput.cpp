/*
 * Builds recorder factories that act out a machine without a microphone, failing either when the
 * recorder is made or when its capture starts, with the same error text both ways.
 */
#include "MissingAudioInput.h"

#include "Platform/Media/PcmFileRecorder.h"

namespace {
constexpr auto kNoInputDevice = "no audio input device";

class RecorderWithoutInput : public PcmFileRecorder {
 public:
  using PcmFileRecorder::PcmFileRecorder;

 protected:
  bool startCapture(QString* errorOUT) override {
    if (errorOUT) *errorOUT = QString::fromLatin1(kNoInputDevice);
    return false;
  }
  void stopCapture() override {}
};
}  // namespace

const char* nameOf(MissingAudioInput missing) {
  return missing == MissingAudioInput::NoRecorder ? "no recorder" : "an input that does not start";
}

AudioRecorder::Factory recordersWithout(MissingAudioInput missing) {
  return [missing](const QString& path, const AudioRecorderSettings& settings,
                   QString* errorOUT) -> std::unique_ptr<AudioRecorder> {
    // Making the recorder succeeds here; the error comes only from startCapture(), so callers must
    // handle a failure after they hold a recorder.
    if (missing == MissingAudioInput::InputDoesNotStart) return std::make_unique<RecorderWithoutInput>(path, settings);
    if (errorOUT) *errorOUT = QString::fromLatin1(kNoInputDevice);
    return nullptr;
  };
}
