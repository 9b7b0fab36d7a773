#pragma once

#include <QString>

// The server's base address: scheme, host and port, no path, no trailing slash. Every operation's
// address is it, "/" and the operation's path; the web page addresses are built on it too.
// It starts as the address the build was configured with and can be changed at run time (the
// client's --server option, tests that start a local server on a free port).
QString ServerBaseUrl();
void setServerBaseUrl(const QString& baseUrl);
