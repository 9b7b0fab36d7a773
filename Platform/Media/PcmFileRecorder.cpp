/*
 * Turns a stream of PCM bytes into a recording file, a clock and level meters. A subclass supplies
 * the bytes: record() opens the file and starts the capture, receivePcm() passes whole frames to
 * writer and meter, and stop() drains the capture before finishing the file. Failures are kept in
 * lastError_.
 */
#include "Platform/Media/PcmFileRecorder.h"

#include <QFile>
#include <QtEndian>

#include <vector>

PcmFileRecorder::PcmFileRecorder(QString path, AudioRecorderSettings settings)
    : path_(std::move(path)),
      settings_(std::move(settings)),
      // One meter window is a tenth of a second, the interval the recorder screen reads levels at.
      meter_(settings_.numberOfChannels, qMax(1, settings_.sampleRate / 10)) {}

PcmFileRecorder::~PcmFileRecorder() = default;

void PcmFileRecorder::fail(const QString& error) { lastError_ = error; }

bool PcmFileRecorder::prepareToRecord() {
  if (recording_) return true;
  // A file opened by an earlier prepare is used as it is, so record() does not open it again.
  if (prepared_ && writer_.isOpen()) return true;
  const QString unsupported = settings_.unsupportedReason();
  if (!unsupported.isEmpty()) {
    fail(unsupported);
    return false;
  }
  QString error;
  if (!writer_.open(path_, settings_, &error)) {
    fail(error);
    return false;
  }
  prepared_ = true;
  return true;
}

bool PcmFileRecorder::record() {
  if (recording_) return true;
  if (!prepareToRecord()) return false;
  frames_ = 0;
  partialFrame_.clear();
  meter_.reset();
  // Set before the capture starts, because receivePcm drops everything while this is false.
  recording_ = true;
  QString error;
  if (!startCapture(&error)) {
    recording_ = false;
    fail(error);
    return false;
  }
  return true;
}

void PcmFileRecorder::stop() {
  if (recording_) {
    // Must come before stopCapture and while recording_ is still true, or the last samples would
    // be lost.
    collectPending();
    stopCapture();
    recording_ = false;
  }
  if (writer_.isOpen()) {
    QString error;
    if (!writer_.finish(&error)) fail(error);
  }
  prepared_ = false;
  frames_ = 0;
  partialFrame_.clear();
}

bool PcmFileRecorder::deleteRecording() {
  writer_.abandon();
  prepared_ = false;
  // A missing file returns false without setting an error.
  if (!QFile::exists(path_)) return false;
  QFile file(path_);
  if (!file.remove()) {
    fail(QStringLiteral("cannot delete the recording %1: %2").arg(path_, file.errorString()));
    return false;
  }
  return true;
}

double PcmFileRecorder::currentTime() {
  if (!recording_) return 0;
  // Pending samples are counted first, so the clock follows the audio received: 22050 frames at
  // 11025 Hz give 2.0 seconds.
  collectPending();
  return double(frames_) / double(settings_.sampleRate);
}

void PcmFileRecorder::updateMeters() {
  if (recording_) collectPending();
  meter_.update();
}

float PcmFileRecorder::averagePowerForChannel(int channel) const {
  return metering_ ? meter_.averagePower(channel) : kMeterFloorDb;
}

void PcmFileRecorder::receivePcm(const char* data, qint64 bytes) {
  if (!recording_ || bytes <= 0) return;
  const int frameBytes = settings_.bytesPerFrame();
  QByteArray joined = partialFrame_;
  joined.append(data, bytes);
  // Blocks may end inside a frame, and the rest waits for the next one. With 4-byte frames, 3
  // bytes kept and 6 new make 9: 8 are used as 2 frames and 1 is kept.
  const qint64 whole = joined.size() / frameBytes * frameBytes;
  partialFrame_ = joined.mid(whole);
  if (whole == 0) return;
  const qint64 frames = whole / frameBytes;
  // A deleted recording keeps its clock and meters but writes nowhere.
  if (writer_.isOpen()) {
    QString error;
    if (!writer_.append(joined.constData(), whole, &error)) {
      fail(error);
      writer_.abandon();
    }
  }
  std::vector<qint16> samples(size_t(frames) * size_t(settings_.numberOfChannels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(joined.constData() + 2 * i);
  meter_.addFrames(samples.data(), frames);
  frames_ += frames;
}
