#pragma once

#include <QString>

namespace TestEnvironment {

// The temporary folder that holds this test process's XDG data, cache and config folders.
QString rootFolder();

// Where tests keep files a person may want to look at after the run (screenshots).
QString artifactsFolder();

}  // namespace TestEnvironment
