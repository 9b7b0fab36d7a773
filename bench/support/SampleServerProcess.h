#pragma once

#include "SampleServer/SampleServer.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The sample server in a process of its own, as a server on another machine: its threads' work then
// takes no part in the benchmark process's CPU time, which is the client's alone. Forked first thing
// in main, before Qt or any other thread starts. The child runs `prepare` on its server once, then
// `command(n)` for each number the parent sends, answering when it is done.
class SampleServerProcess {
 public:
  using Prepare = std::function<void(SampleServer&)>;
  using Command = std::function<void(SampleServer&, int)>;

  // False when the child could not serve.
  bool start(const Prepare& prepare, const Command& command) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      serve(toChild[0], fromChild[1], prepare, command);
    }
    close(toChild[0]);
    close(fromChild[1]);
    commands_ = fdopen(toChild[1], "w");
    answers_ = fdopen(fromChild[0], "r");
    const std::string url = readLine();
    baseUrl_ = QString::fromStdString(url);
    return baseUrl_.startsWith(QStringLiteral("http"));
  }
  QString baseUrl() const { return baseUrl_; }

  // Runs command(n) in the child; false when it did not answer.
  bool send(int n) {
    std::fprintf(commands_, "%d\n", n);
    std::fflush(commands_);
    return readLine() == "done";
  }

  ~SampleServerProcess() {
    if (pid_ <= 0) return;
    std::fclose(commands_);  // the child stops its server at the end of its commands
    std::fclose(answers_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

 private:
  [[noreturn]] static void serve(int commandsFd, int answersFd, const Prepare& prepare, const Command& command) {
    FILE* commands = fdopen(commandsFd, "r");
    FILE* answers = fdopen(answersFd, "w");
    SampleServer server;
    if (!server.start(0)) {
      std::fprintf(answers, "failed: %s\n", qPrintable(server.lastError()));
      std::fflush(answers);
      _exit(1);
    }
    prepare(server);
    std::fprintf(answers, "%s\n", qPrintable(server.baseUrl()));
    std::fflush(answers);
    int n = 0;
    while (std::fscanf(commands, "%d", &n) == 1) {
      command(server, n);
      std::fprintf(answers, "done\n");
      std::fflush(answers);
    }
    server.stop();
    _exit(0);
  }
  std::string readLine() {
    char line[512] = {};
    if (!answers_ || !std::fgets(line, sizeof line, answers_)) return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  pid_t pid_ = -1;
  FILE* commands_ = nullptr;
  FILE* answers_ = nullptr;
  QString baseUrl_;
};
