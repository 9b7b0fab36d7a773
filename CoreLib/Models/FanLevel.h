#pragma once

#include <QString>
#include <QtGlobal>

// The fan level of the user record (`LoginNetRespondBean::level`), kept by the server.
enum FanLevelEnum : qint64 {
  FanLevelEnumPasserby = 0,
  FanLevelEnumProspect = 1,
  FanLevelEnumJuniorI = 2,
  FanLevelEnumJuniorII = 3,
  FanLevelEnumJuniorIII = 4,
  FanLevelEnumSeniorI = 5,
  FanLevelEnumSeniorII = 6,
  FanLevelEnumSeniorIII = 7,
  FanLevelEnumTop = 8,
};

// The title shown for a level; any value outside 0 to 8 reads as a passer-by.
QString FanLevelTitle(qint64 level);

// The level after `level`; the top level, and the largest count there is, stay where they are.
qint64 NextFanLevel(qint64 level);

// The line that tells how far the next stage is: "距离", the next stage's word and the levels left
// to it; the top level has its own line. Empty for any value outside 0 to 8.
QString FanLevelUpgradeHint(qint64 level);
