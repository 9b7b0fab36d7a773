#include "Platform/Runtime/Singleton.h"

#include "Platform/Runtime/Log.h"

namespace {
thread_local int creatingShared = 0;
}

SingletonBase::SingletonBase() : accepted_(creatingShared > 0) {
  if (!accepted_) Log::line(QStringLiteral("Cannot create instance of Singleton"));
  // Only the outermost object made by sharedInstance() is the shared one; anything its
  // constructor makes on the side is another construction.
  if (creatingShared > 0) --creatingShared;
}

void* SingletonBase::createShared(void* (*make)()) {
  ++creatingShared;
  void* made = make();
  creatingShared = 0;
  return made;
}
