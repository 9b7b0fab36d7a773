/*
 * Runs one accepting thread and a thread per connection on plain sockets, so that some transfers
 * can stall while short requests still get their answer. serve() reads a head and chooses by its
 * method and path; a held transfer registers with hold(), waits for release() on the condition
 * variable, goes on until the client ends it and has noteEnd() stamp the time. mutex_ guards the
 * records and the thread list, and stopping_ ends the polling loops.
 */
#include "support/LocalHttpPeers/StallingHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr int kPollMs = 20;  // how often a waiting thread looks whether the server is stopping

// Waits until socket is ready for events; false when it is not within one poll.
bool ready(int socket, short events) {
  pollfd entry{socket, events, 0};
  // An error of poll itself (-1) reads as not ready too; the callers then go round their loops and
  // look at stopping_ again.
  return poll(&entry, 1, kPollMs) > 0;
}

bool isTransient(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR); }

// Blocks while the client takes nothing and goes on after a partial send where that stopped. It
// returns quietly once the client is gone: MSG_NOSIGNAL turns the signal that would end the
// process into an error.
void sendAll(int socket, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0 && !isTransient(n)) return;
    if (n > 0) sent += size_t(n);
  }
}

}  // namespace

StallingHttpServer::StallingHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at 0, so the system picks a free one, and getsockname reads back which.
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;  // port 0: every request to it is refused, which the test then reports
  }
  port_ = ntohs(address.sin_port);
  threads_.emplace_back([this] { acceptConnections(); });
}

StallingHttpServer::~StallingHttpServer() {
  {
    // Set under the lock, so that a thread between its test in waitForRelease() and its sleep
    // cannot miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    released_.notify_all();
  }
  std::vector<std::thread> threads;
  {
    // The acceptor adds threads until it sees stopping_; it is joined first, then the rest.
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  if (!threads.empty()) threads.front().join();
  {
    std::lock_guard lock(mutex_);
    // Connections accepted after the swap put their threads into the emptied list.
    for (std::thread& thread : threads_) threads.push_back(std::move(thread));
  }
  // Joined without the lock, as these threads take mutex_ themselves before they end.
  for (size_t i = 1; i < threads.size(); ++i) threads[i].join();
  if (listener_ >= 0) close(listener_);
}

QString StallingHttpServer::url(const QString& pathAndQuery) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}

int StallingHttpServer::heldConnections() const {
  std::lock_guard lock(mutex_);
  return int(held_.size());
}

int StallingHttpServer::answeredRequests() const {
  std::lock_guard lock(mutex_);
  return answered_;
}

void StallingHttpServer::release() {
  std::lock_guard lock(mutex_);
  releasedAt_ = Clock::now();
  released_.notify_all();
}

std::vector<std::optional<std::chrono::milliseconds>> StallingHttpServer::endsAfterRelease() const {
  std::lock_guard lock(mutex_);
  std::vector<std::optional<std::chrono::milliseconds>> ends;
  for (const Held& held : held_) {
    if (held.endedAt && releasedAt_) {
      ends.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(*held.endedAt - *releasedAt_));
    } else {
      ends.push_back(std::nullopt);
    }
  }
  return ends;
}

void StallingHttpServer::acceptConnections() {
  while (!stopping_) {
    if (!ready(listener_, POLLIN)) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, connection] {
      serve(connection);
      close(connection);
    });
  }
}

void StallingHttpServer::serve(int socket) {
  // The request's head; whatever of a body came with it is left unread with the rest.
  std::string head;
  char byte = 0;
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (stopping_) return;
    if (!ready(socket, POLLIN)) continue;
    // One byte at a time, so that reading stops exactly at the blank line and a body stays in the
    // socket's buffer.
    const ssize_t n = recv(socket, &byte, 1, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && !isTransient(n))) return;
    if (n == 1) head += byte;
  }
  if (head.rfind("POST ", 0) == 0) {
    readUntilTheEnd(socket, hold());
  } else if (head.rfind("GET /stream ", 0) == 0) {
    sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 68719476736\r\n\r\n");
    sendAll(socket, std::string(kStreamHeldAfter, 's'));
    const size_t held = hold();
    trickleUntilReleased(socket);
    writeUntilTheEnd(socket, held);
  } else {
    const std::string body = kShortAnswer;
    sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
    std::lock_guard lock(mutex_);
    ++answered_;
  }
}

void StallingHttpServer::readUntilTheEnd(int socket, size_t held) {
  if (!waitForRelease()) return;
  std::vector<char> piece(64 * 1024);
  while (!stopping_) {
    if (!ready(socket, POLLIN)) continue;
    const ssize_t n = recv(socket, piece.data(), piece.size(), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && !isTransient(n))) {
      noteEnd(held);
      return;
    }
  }
}

void StallingHttpServer::trickleUntilReleased(int socket) {
  std::unique_lock lock(mutex_);
  while (!releasedAt_ && !stopping_) {
    // The lock is let go while sending. A full buffer or a client that left is ignored here;
    // writeUntilTheEnd() finds the end.
    lock.unlock();
    send(socket, "s", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    lock.lock();
    released_.wait_for(lock, std::chrono::milliseconds(kPollMs));
  }
}

void StallingHttpServer::writeUntilTheEnd(int socket, size_t held) {
  if (!waitForRelease()) return;
  const std::vector<char> piece(64 * 1024, 's');
  while (!stopping_) {
    // Polled here and not through ready(), because the revents are needed to tell a broken
    // connection from a writable one.
    pollfd entry{socket, POLLOUT, 0};
    if (poll(&entry, 1, kPollMs) <= 0) continue;
    // A client that went away with bytes unread resets the connection: the next write fails.
    const bool broken = entry.revents & (POLLERR | POLLHUP);
    const ssize_t n = broken ? 0 : send(socket, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (broken || (n < 0 && !isTransient(n))) {
      noteEnd(held);
      return;
    }
  }
}

// Gives an index and not a reference, since held_ may move its elements as it grows.
size_t StallingHttpServer::hold() {
  std::lock_guard lock(mutex_);
  held_.push_back({});
  return held_.size() - 1;
}

// False when the server stops, even if release() came before; the caller then returns with no end
// noted.
bool StallingHttpServer::waitForRelease() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return releasedAt_.has_value() || stopping_; });
  return !stopping_;
}

void StallingHttpServer::noteEnd(size_t held) {
  std::lock_guard lock(mutex_);
  held_[held].endedAt = Clock::now();
}
