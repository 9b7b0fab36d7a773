/*
 * Starts the program: heap advice first, then ApplicationMain, whose result becomes the exit code.
 */
#include "App/Shell/ApplicationMain.h"
#include "Platform/Runtime/LargePageHeap.h"

int main(int argc, char** argv) {
  LargePageHeap::adviseHeap();
  return ApplicationMain(argc, argv);
}
