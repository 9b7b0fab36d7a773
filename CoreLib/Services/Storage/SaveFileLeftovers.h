#pragma once

#include <QString>

#include <functional>

// QSaveFile writes the new content beside its target and renames it over the target; a process
// killed between the two leaves the new file as "<target name>.XXXXXX" (six letters) for good.
// Start-up removes those of the app's own files, before anything writes; every other file stays.
class SaveFileLeftovers {
 public:
  // Removes the leftovers of the file at `filePath`; answers how many went.
  static int removeLeftoversOf(const QString& filePath);
  // Removes the leftovers of every file of `folder` whose name `ownsName` accepts; answers how many went.
  static int removeLeftoversIn(const QString& folder, const std::function<bool(const QString& targetName)>& ownsName);

  // The leftovers of every file the app writes through QSaveFile: the cookie jar, the encrypted
  // store, the user defaults, the archives, the area database's copy, the downloaded pictures and
  // the pictures prepared for posts; and the user defaults' lock file when a kill left it empty.
  // Answers how many went.
  static int removeAppLeftovers();
};
