#pragma once

// What the phone platform does for the app between the process entry and the run loop: makes the
// application and its delegate, loads the storyboard "Main", makes the window, launches the
// delegate, shows the storyboard's initial screen, hands URLs given on the command line to the
// delegate, and runs the event loop until the app quits. Answers the process's exit status.
//
// Options (CommandLineOptions): --server URL (the API's base address, default the build's; anything
// but an http or https address with a host stops the start with status 2), --open-url URL (a URL from
// another app; may be repeated), --screenshot PATH (save the window as PNG once the launch image has
// gone, then quit; for checking the run command without a display).
int ApplicationMain(int argc, char** argv);
