/*
 * Feeds 16-bit PCM from a Qt audio input into the base recorder: startCapture opens the device,
 * each readyRead drains it through collectPending, and receivePcm takes the bytes. stopCapture
 * discards whatever is still unread, so the base class collects first.
 */
#include "Platform/Media/Multimedia/AudioCaptureRecorder.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

AudioCaptureRecorder::AudioCaptureRecorder(QString path, AudioRecorderSettings settings, QAudioDevice device)
    : PcmFileRecorder(std::move(path), std::move(settings)), device_(std::move(device)) {}

AudioCaptureRecorder::~AudioCaptureRecorder() {
  if (source_) source_->stop();
}

bool AudioCaptureRecorder::startCapture(QString* errorOUT) {
  // Without a given device the default is looked up at each start, not once at construction.
  QAudioDevice device = device_.isNull() ? QMediaDevices::defaultAudioInput() : device_;
  if (device.isNull()) {
    if (errorOUT) *errorOUT = QStringLiteral("no audio input device");
    return false;
  }
  QAudioFormat format;
  format.setSampleRate(settings().sampleRate);
  format.setChannelCount(settings().numberOfChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  source_ = std::make_unique<QAudioSource>(device, format);
  // The returned device belongs to the source, so input_ lives no longer than source_.
  input_ = source_->start();
  if (!input_ || source_->error() != QAudio::NoError) {
    if (errorOUT)
      *errorOUT = QStringLiteral("the audio input \"%1\" does not start (error %2)")
                      .arg(device.description())
                      .arg(int(source_->error()));
    source_.reset();
    return false;
  }
  // With the source as context object, resetting source_ also ends this connection.
  QObject::connect(input_, &QIODevice::readyRead, source_.get(), [this] { collectPending(); });
  return true;
}

void AudioCaptureRecorder::collectPending() {
  if (!input_) return;
  const QByteArray pcm = input_->readAll();
  receivePcm(pcm.constData(), pcm.size());
}

void AudioCaptureRecorder::stopCapture() {
  if (!source_) return;
  source_->stop();
  source_.reset();
  input_ = nullptr;
}
