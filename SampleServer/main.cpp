#include <cstdio>

int main() {
  std::puts("sample server: not yet");
  return 0;
}
