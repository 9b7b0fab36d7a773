#include "Platform/Runtime/SystemLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

// The C library stands in for a library of the system the app loads by its first call.
TEST(SystemLibrary, GivesAFunctionTypedAsItsDeclaration) {
  const SystemLibrary libc("c", 6);
  const auto processId = SYSTEM_LIBRARY_FUNCTION(libc, getpid);
  static_assert(std::is_same_v<decltype(processId), decltype(&::getpid) const>);
  EXPECT_EQ(processId(), getpid());
}

// A program linked with a missing library would not have started; one that loads it stops with why.
TEST(SystemLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProcessWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SystemLibrary("noSuchSystemLibrary", 3), "libnoSuchSystemLibrary.so.3 cannot be loaded");
  EXPECT_DEATH(SystemLibrary("c", 6).function<void (*)()>("noSuchFunctionInLibc"), "has no function noSuchFunctionInLibc");
}
