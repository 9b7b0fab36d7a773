#pragma once

#include <QString>

// How a recorder writes its file. The defaults are the voice post's: linear PCM, 11025 Hz,
// 2 channels, 16-bit little-endian integers. Our recorders write only 16-bit little-endian integer
// PCM and refuse anything else when they prepare.
struct AudioRecorderSettings {
  QString formatId = QStringLiteral("lpcm");
  int sampleRate = 11025;
  int numberOfChannels = 2;
  int bitDepth = 16;
  // Kept for the encoders that use it; linear PCM has no quality to choose.
  int encoderQuality = 96;
  bool bigEndian = false;
  bool floatingPoint = false;

  int bytesPerFrame() const { return numberOfChannels * bitDepth / 8; }
  // Empty when our recorders can write this format, otherwise why not.
  QString unsupportedReason() const;
};
