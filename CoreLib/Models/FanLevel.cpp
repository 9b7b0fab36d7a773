/*
 * Turns a numeric fan level into its title, its successor and a hint about the distance to the
 * next stage. The functions keep no state and rest on the enum's values being consecutive, since
 * they compare ranges and subtract levels.
 */
#include "CoreLib/Models/FanLevel.h"

#include <limits>

QString FanLevelTitle(qint64 level) {
  static const char* const grades[] = {"I", "II", "III"};
  if (level >= FanLevelEnumJuniorI && level <= FanLevelEnumJuniorIII) {
    // The offset from the first grade picks the numeral: level 3 gives index 3 - 2 = 1, so
    // "小澜星II".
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
  // The largest count has nothing after it; adding one would overflow.
  if (level == FanLevelEnumTop || level == std::numeric_limits<qint64>::max()) return level;
  return level + 1;
}

QString FanLevelUpgradeHint(qint64 level) {
  if (level == FanLevelEnumTop) return QStringLiteral("已满级！澜不会不蓝,澜星不会不在");
  // With values outside 0 to 8 gone, the last branch below can only meet levels 5 to 7.
  if (level < FanLevelEnumPasserby || level > FanLevelEnumTop) return QString();
  // The count is to the next stage, not to the next grade.
  QString nextStage;
  qint64 nextStageLevel = 0;
  if (level == FanLevelEnumPasserby) {
    nextStage = QStringLiteral("预备澜星");
    nextStageLevel = FanLevelEnumProspect;
  } else if (level == FanLevelEnumProspect) {
    nextStage = QStringLiteral("小澜星");
    nextStageLevel = FanLevelEnumJuniorI;
  } else if (level <= FanLevelEnumJuniorIII) {
    nextStage = QStringLiteral("澜星");
    nextStageLevel = FanLevelEnumSeniorI;
  } else {
    nextStage = QStringLiteral("ZPLO");
    nextStageLevel = FanLevelEnumTop;
  }
  // Here arg() applies to the last literal alone, before the joining. Level 3 aims at level 5 and
  // gives "距离澜星还差2级".
  return QStringLiteral("距离") + nextStage + QStringLiteral("还差%1级").arg(nextStageLevel - level);
}
