#include "CoreLib/Utils/NicknameRule.h"

#include <QStringEncoder>

namespace NicknameRule {
namespace {

constexpr qsizetype kMinimumBytes = 2;
constexpr qsizetype kMaximumBytes = 30;
// Weights are counted in halves so the sums stay exact.
constexpr int kMaximumHalfWeights = 30;

int halfWeight(char16_t unit) { return unit >= 0x4E01 && unit <= 0x9FFE ? 2 : 1; }

}  // namespace

QString withoutSpacesAndLineBreaks(const QString& text) {
  QString result = text;
  result.remove(QLatin1Char(' '));
  result.remove(QLatin1Char('\n'));
  return result;
}

qsizetype gb18030ByteCount(const QString& text) {
  QStringEncoder encoder("GB18030");
  if (!encoder.isValid()) return text.toUtf8().size();  // a Qt without ICU: UTF-8 is the nearest measure
  const QByteArray bytes = encoder.encode(text);
  return bytes.size();
}

QString cutToLength(const QString& text) {
  const qsizetype bytes = gb18030ByteCount(text);
  if ((bytes >= kMinimumBytes && bytes <= kMaximumBytes) || text.isEmpty()) return text;
  int sum = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    sum += halfWeight(text.at(i).unicode());
    if (sum < kMaximumHalfWeights) continue;
    qsizetype end = sum > kMaximumHalfWeights ? i : i + 1;
    // Never keep half of a pair: the character whose low half would be left behind goes whole.
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) --end;
    return text.left(end);
  }
  return text;
}

}  // namespace NicknameRule
