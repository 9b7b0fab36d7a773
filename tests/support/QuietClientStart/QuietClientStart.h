#pragma once

class ScreenFixture;

// Sets up a test that starts the client as it starts for a person, without what would put itself
// in the way of the test's own steps: the clock reads an hour without a launch greeting (so the
// launch image fades at once and nothing plays), the welcome guide counts as seen unless the
// test is about the first launch, and the star page's first-visit greeting counts as heard.
void prepareQuietClientStart(ScreenFixture& screen, bool firstLaunch = false);
