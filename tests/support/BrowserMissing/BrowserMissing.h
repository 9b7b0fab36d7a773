#pragma once

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

// How long a test waits for the browser (QtWebEngine) to bring its first page before it takes the
// browser as missing: `elsewhereMs` on a machine that may lack what the browser needs; where the
// browser must start (TestEnvironment::browserMustStart), as long as any wait on real work, since
// there a slow start is no missing browser.
inline int browserFirstPageTimeoutMs(int elsewhereMs) {
  return TestEnvironment::browserMustStart() ? TestEnvironment::kHungAfterMs : elsewhereMs;
}

// Ends a test whose page the browser never brought, saying `why`: where the browser must start, as a
// failure; elsewhere as a skip.
#define END_TEST_WITHOUT_BROWSER(why)                                                              \
  do {                                                                                             \
    if (TestEnvironment::browserMustStart()) FAIL() << why << " (CI=true: the browser must start)"; \
    GTEST_SKIP() << why;                                                                           \
  } while (0)
