/*
 * Builds a badge file name from the level as given: 3 gives "honorary_title_icon_3.png".
 */
#include "CoreLib/Utils/NMImageHelper.h"

QString NMImageHelper::honoraryImageFile(qint64 level) {
  return QString::asprintf("honorary_title_icon_%lld.png", static_cast<long long>(level));
}
