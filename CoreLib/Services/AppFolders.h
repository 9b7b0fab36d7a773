#pragma once

#include <QString>

// The app's own folders on disk, in one place so the directory layout can take them over.
namespace AppFolders {

// "Documents": $XDG_DATA_HOME/starfan/Documents.
QString documentsFolder();

// The folder of the area database: "AreaDatabase" under the caches folder $XDG_CACHE_HOME/starfan.
QString areaDatabaseFolder();

}  // namespace AppFolders
