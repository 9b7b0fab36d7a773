// Loads the backend libraries named on the command line as the client loads them, from an executable
// that does not link them, with every symbol bound at once: a symbol a library uses that the
// executable does not export fails here, not at the first web page or sound of a user.
//   BackendLibraryLoader LIBRARY...

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 1; i < argc; ++i) {
    if (!dlopen(argv[i], RTLD_NOW | RTLD_LOCAL)) {
      std::fprintf(stderr, "%s\n", dlerror());
      return 1;
    }
  }
  return 0;
}
