/*
 * Checks format, sample layout, sample rate and channel count in that order and reports the first
 * failure alone, so floating-point samples at rate 0 give just the sample layout message.
 */
#include "Platform/Media/AudioRecorderSettings.h"

QString AudioRecorderSettings::unsupportedReason() const {
  if (formatId != QLatin1String("lpcm")) return QStringLiteral("only linear PCM can be recorded, not \"%1\"").arg(formatId);
  if (bitDepth != 16 || bigEndian || floatingPoint)
    return QStringLiteral("only 16-bit little-endian integer samples can be recorded");
  if (sampleRate <= 0) return QStringLiteral("the sample rate must be positive, not %1").arg(sampleRate);
  if (numberOfChannels <= 0) return QStringLiteral("at least one channel must be recorded, not %1").arg(numberOfChannels);
  return QString();
}
