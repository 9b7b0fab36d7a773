#pragma once

#include <QString>

class NMImageHelper {
 public:
  // The picture file name of the fan-level badge for `level` (0 to 8).
  static QString honoraryImageFile(qint64 level);
};
