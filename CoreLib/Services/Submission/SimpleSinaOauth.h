#pragma once

#include "Platform/Runtime/Singleton.h"

// Reserved for the Weibo sign-on's own state; it holds nothing yet.
class SimpleSinaOauth : public Singleton<SimpleSinaOauth> {
 private:
  friend class Singleton<SimpleSinaOauth>;
  SimpleSinaOauth() = default;
};
