#include "AppLibraryFile.h"

#include "CoreLib/Models/Album.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// The file that holds the virtual table an object was made with.
std::string fileOfVirtualTable(const DeclaredObject& object) {
  Dl_info info{};
  if (!dladdr(*reinterpret_cast<void* const*>(&object), &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace

// A class whose virtual functions are all defined in its header has its table, and those functions,
// compiled into every executable that makes one. Were the executable's table the one the loader gave
// the library, every object the library makes would call the executable's copies.
TEST(AppUnderTestLibrary, MakesItsObjectsWithItsOwnVirtualTables) {
  const Album madeByTheTest;
  const std::shared_ptr<DeclaredObject> madeByTheApp = madeByTheTest.copy();
  ASSERT_TRUE(madeByTheApp);
  const std::string library = appLibraryFile().toStdString();
  EXPECT_NE(fileOfVirtualTable(madeByTheTest), library) << "this executable holds no table of its own";
  EXPECT_EQ(fileOfVirtualTable(*madeByTheApp), library);
}
