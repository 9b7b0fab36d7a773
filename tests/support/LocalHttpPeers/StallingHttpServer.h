#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A server on 127.0.0.1, on threads of its own, that holds what it is sent, for transfers the client
// gives up on. Until release():
// - a POST: it reads the request's head and nothing of its body, so the client's sending stalls once
//   the sockets' buffers are full;
// - a GET of /stream: it answers with a body far longer than it will ever send, writes its first
//   kStreamHeldAfter bytes, then a byte now and then (the client reports a download's progress at
//   most every so often, and only as bytes arrive).
// After release() it reads every held upload on, and writes every held download on, until the
// client ends the connection, and notes when it saw that end. Any other GET is answered at once with
// a short JSON body, also while transfers are held.
class StallingHttpServer {
 public:
  static constexpr qint64 kStreamHeldAfter = 256 * 1024;
  static constexpr const char* kShortAnswer = R"({"status":1})";

  StallingHttpServer();
  ~StallingHttpServer();  // ends every connection and waits for its threads
  StallingHttpServer(const StallingHttpServer&) = delete;
  StallingHttpServer& operator=(const StallingHttpServer&) = delete;

  // "http://127.0.0.1:<port>" + pathAndQuery
  QString url(const QString& pathAndQuery) const;
  // The uploads and downloads held so far.
  int heldConnections() const;
  // The short GETs answered so far.
  int answeredRequests() const;
  // Lets the held transfers go on.
  void release();
  // For each held connection, how long after release() it was seen to end; empty while it is open.
  std::vector<std::optional<std::chrono::milliseconds>> endsAfterRelease() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    std::optional<Clock::time_point> endedAt;
  };

  void acceptConnections();
  void serve(int socket);
  void readUntilTheEnd(int socket, size_t held);
  void trickleUntilReleased(int socket);
  void writeUntilTheEnd(int socket, size_t held);
  size_t hold();
  bool waitForRelease();
  void noteEnd(size_t held);

  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::optional<Clock::time_point> releasedAt_;
  std::vector<Held> held_;
  int answered_ = 0;
  std::vector<std::thread> threads_;  // the acceptor's first, then one per connection
};
