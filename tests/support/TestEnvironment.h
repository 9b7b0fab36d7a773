#pragma once

#include <QDateTime>
#include <QString>

namespace TestEnvironment {

// How long a test waits for the sample server's answers and the screens they fill before it calls
// them hung. Generous: a shared machine under a parallel test run can be tens of times slower than a
// quiet one, and a passing test never waits this long. (Waits that skip a test when the browser does
// not start keep their own, shorter time.)
constexpr int kHungAfterMs = 60000;

// The moment the sample server's world is dated to (SampleServerFixture) and the clock of a client
// started as a person starts it (prepareQuietClientStart): the same moment, so the itinerary's next
// entry and the news read the same on every run. The day the sample data is written for, at an hour
// without a launch greeting.
QDateTime pinnedNow();

// The temporary folder that holds this test process's XDG data, cache and config folders.
QString rootFolder();

// Where tests keep files a person may want to look at after the run (screenshots).
QString artifactsFolder();

// Whether the browser (QtWebEngine) must start here: in CI (CI=true, which .ci/run exports), whose
// machine has what it needs. Elsewhere a test may skip what needs the browser when it does not start.
bool browserMustStart();

}  // namespace TestEnvironment
