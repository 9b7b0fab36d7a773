// sample-server --port N [--data DIR] [--misbehave SEED] [--generate-posts N]: serves the app's JSON API on 127.0.0.1 until killed.
#include "SampleServer/SampleGeneratedFeeds.h"
#include "SampleServer/SampleServer.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("The app's JSON API with sample data, on 127.0.0.1.");
  parser.addHelpOption();
  parser.addOption({"port", "Port to listen on (0: any free port).", "N", "8765"});
  parser.addOption({"data", "Folder of the sample data.", "DIR", SampleData::defaultFolder()});
  parser.addOption({"misbehave",
                    "Spoil about 30 % of the answers (late, status 500, cut, malformed, truncated, fields missing or "
                    "wrongly typed), the faults drawn from SEED.",
                    "SEED"});
  parser.addOption({"generate-posts",
                    "Add N generated posts to each of the four feeds, with pictures, voice clips and comments "
                    "(a long session's data set).",
                    "N"});
  parser.process(app);

  bool portOk = false;
  // toInt gives 0 for text it can't read, and 0 is also the valid request for any free port, so
  // portOk has to tell them apart: without it "--port abc" would listen on a random port.
  const int port = parser.value("port").toInt(&portOk);
  if (!portOk || port < 0 || port > 65535) {
    std::fprintf(stderr, "sample-server: bad port %s\n", qPrintable(parser.value("port")));
    return 2;
  }
  SampleServer server(parser.value("data"));
  // The faults are set up before start(), so no request can be answered ahead of them.
  if (parser.isSet("misbehave")) {
    bool seedOk = false;
    const quint64 seed = parser.value("misbehave").toULongLong(&seedOk);
    if (!seedOk) {
      std::fprintf(stderr, "sample-server: bad seed %s (a whole number)\n", qPrintable(parser.value("misbehave")));
      return 2;
    }
    server.misbehave(seed, SampleLateAnswersWaited);
  }
  // A server that can't start exits with 1, while an option value that can't be used exits with 2,
  // so a calling script can tell the two apart.
  if (!server.start(port)) {
    std::fprintf(stderr, "sample-server: %s\n", qPrintable(server.lastError()));
    return 1;
  }
  if (parser.isSet("generate-posts")) {
    bool countOk = false;
    const int count = parser.value("generate-posts").toInt(&countOk);
    if (!countOk || count < 0) {
      std::fprintf(stderr, "sample-server: bad post count %s\n", qPrintable(parser.value("generate-posts")));
      return 2;
    }
    server.updateData([count](SampleData& data) { SampleGeneratedFeeds::add(data, count); });
  }
  // With --port 0 this line is how the caller learns the port, so it prints server.port() and not
  // the option. The flush matters when stdout is a pipe: it is buffered there, and a program
  // waiting for the port would otherwise see nothing.
  std::printf("%d\n", server.port());
  std::fflush(stdout);

  // Serves from its own thread until the process is killed.
  return app.exec();
}
