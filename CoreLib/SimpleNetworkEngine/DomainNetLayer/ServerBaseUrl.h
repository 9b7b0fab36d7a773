#pragma once

#include <QString>
#include <QStringList>

// The server's base address: scheme, host and port, no path, no trailing slash. Every operation's
// address is it, "/" and the operation's path; the web page addresses are built on it too.
// It starts as the address the build was configured with and can be changed at run time (the
// client's --server option, tests that start a local server on a free port).
QString ServerBaseUrl();
void setServerBaseUrl(const QString& baseUrl);
// Takes the base address from the command line ("--server <address>" or "--server=<address>");
// without the option the address stays as it is.
void setServerBaseUrlFromArguments(const QStringList& arguments);
