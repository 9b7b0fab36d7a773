#include "AppLibraryFile.h"
#include "LibraryRelocations.h"

#include <gtest/gtest.h>

// A test executable compiles its own copies of the app's templates and inline functions that it uses
// (unoptimised, without UBSan's checks) and exports those the library defines too. Were the library's
// calls to its own functions resolved by name, they would land in those copies, and the app's checked
// code would not be what the tests run.
TEST(AppUnderTestLibrary, CallsItsOwnFunctionsNotTheTestExecutablesCopies) {
  const QString library = appLibraryFile();
  ASSERT_TRUE(library.endsWith(QStringLiteral("/libAppUnderTest.so"))) << qPrintable(library);
  const NamedRelocations relocations = namedRelocationsOf(library);
  ASSERT_TRUE(relocations.isSharedLibrary);
  // What it takes from Qt and the C library is resolved by name: the tables were read.
  EXPECT_GT(relocations.ofOtherSymbols, 0);
  EXPECT_TRUE(relocations.ofOwnFunctions.isEmpty())
      << relocations.ofOwnFunctions.size() << " of its own functions are resolved by name, the first: "
      << qPrintable(relocations.ofOwnFunctions.mid(0, 5).join(QStringLiteral(", ")));
}
