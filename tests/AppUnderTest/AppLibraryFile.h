#pragma once

#include <QString>

// The file of the shared library that holds the app's code in the test executables (AppUnderTest),
// as the loader found it.
QString appLibraryFile();
