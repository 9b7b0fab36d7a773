/*
 * Builds the app's two folder paths from Qt's generic locations; it creates neither folder.
 */
#include "CoreLib/Services/AppFolders.h"

#include <QStandardPaths>

namespace AppFolders {

QString documentsFolder() {
  // The generic location carries no application name, so "starfan" is added here.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/starfan/Documents";
}

QString areaDatabaseFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/starfan/AreaDatabase";
}

}  // namespace AppFolders
