#pragma once

#include <QString>

#include <functional>

// What the sample server tells the person running it (the SMS codes it "sends"): one line each, on
// standard error unless a sink was set. Handlers run on the server's thread; the sink is called there.
namespace SampleServerLog {

void line(const QString& text);

// Replaces where the lines go; an empty sink goes back to standard error. Answers the previous one.
using Sink = std::function<void(const QString&)>;
Sink setSink(Sink sink);

}  // namespace SampleServerLog
