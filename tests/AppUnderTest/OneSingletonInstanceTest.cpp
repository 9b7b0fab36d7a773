#include "AppLibraryFile.h"

#include "Platform/Device/NetworkActivityIndicatorManager.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <typeinfo>

namespace {

// The library's own out-of-line Singleton<T>::sharedInstance: the one the app's code calls, as the
// library binds its calls to itself. Null when the library holds none.
template <class T>
T& (*appLibrarysSharedInstance())() {
  void* library = dlopen(appLibraryFile().toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return nullptr;
  const std::string name = std::string("_ZN9SingletonI") + typeid(T).name() + "E14sharedInstanceEv";
  auto* function = reinterpret_cast<T& (*)()>(dlsym(library, name.c_str()));
  dlclose(library);
  return function;
}

}  // namespace

// The shared instance lives in a static of the inline sharedInstance(), and a test's fresh one in a
// static member of the class template: data, which the loader resolves to one object for every copy
// of the function. Were the library's data bound to the library as its functions are, the app would
// make a second service beside the one the tests see and set up.
TEST(AppUnderTestLibrary, ReachesTheSingletonInstanceTheTestsReach) {
  using Service = NetworkActivityIndicatorManager;
  const auto appsCopy = appLibrarysSharedInstance<Service>();
  ASSERT_NE(appsCopy, nullptr);
  const auto testsCopy = &Singleton<Service>::sharedInstance;
  ASSERT_NE(appsCopy, testsCopy) << "the test executable holds no copy of its own";
  Service& shared = testsCopy();
  EXPECT_EQ(&appsCopy(), &shared);
  {
    ScopedFreshSingleton<Service> fresh;
    Service& made = appsCopy();
    EXPECT_NE(&made, &shared);
    EXPECT_EQ(&testsCopy(), &made);
  }
  EXPECT_EQ(&appsCopy(), &shared);
}
