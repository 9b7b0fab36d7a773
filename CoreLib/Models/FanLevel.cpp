#include "CoreLib/Models/FanLevel.h"

QString FanLevelTitle(qint64 level) {
  static const char* const grades[] = {"I", "II", "III"};
  if (level >= FanLevelEnumJuniorI && level <= FanLevelEnumJuniorIII) {
    return QStringLiteral("小澜星") + QLatin1String(grades[level - FanLevelEnumJuniorI]);
  }
  if (level >= FanLevelEnumSeniorI && level <= FanLevelEnumSeniorIII) {
    return QStringLiteral("澜星") + QLatin1String(grades[level - FanLevelEnumSeniorI]);
  }
  if (level == FanLevelEnumProspect) return QStringLiteral("预备澜星");
  if (level == FanLevelEnumTop) return QStringLiteral("ZPLO");
  return QStringLiteral("路人");
}

qint64 NextFanLevel(qint64 level) {
  return level == FanLevelEnumTop ? level : level + 1;
}
