#include "SampleServer/SampleServer.h"

#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/SampleSiteAddress.h"
#include "SampleServer/SampleWorldDates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

const char* const kJsonType = "application/json; charset=utf-8";
// Between the pieces of a file answered in pieces: long enough that a client reads each piece on
// its own, short enough for tests.
constexpr std::chrono::milliseconds kPiecePause{10};

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString operationPath(const httplib::Request& req) { return qs(req.path).mid(1); }

// The answer's body, with the data's site addresses given from baseUrl.
QByteArray envelope(const SampleOperationResult& result, const QString& baseUrl) {
  const QJsonValue data = SampleSiteAddress::resolved(result.data, baseUrl);
  if (result.withoutEnvelope) {
    return data.isArray() ? QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact)
                          : QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact);
  }
  QJsonObject object{{"status", result.status}, {"msg", result.msg}};
  if (!data.isUndefined()) object.insert("data", data);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// httplib's own options add SO_REUSEPORT, with which a second server binds the same port and the
// two share its connections. SO_REUSEADDR alone still allows a restart while old connections wait
// out TIME_WAIT, but refuses a port that another socket listens on.
void refuseSharedPorts(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

SampleRecordedRequest recordedRequest(const httplib::Request& req) {
  SampleRecordedRequest r;
  r.method = qs(req.method);
  r.path = operationPath(req);
  const auto q = req.target.find('?');
  if (q != std::string::npos) r.query = qs(req.target.substr(q + 1));
  for (const auto& [name, value] : req.params) r.fields.insert(qs(name), qs(value));
  for (const auto& [name, value] : req.headers) r.headers.insert(qs(name).toLower(), qs(value));
  for (const auto& [name, part] : req.files) {
    r.parts.push_back({qs(part.name), qs(part.filename), qs(part.content_type), qint64(part.content.size())});
    if (part.filename.empty()) r.fields.insert(qs(part.name), qs(part.content));
  }
  if (!req.is_multipart_form_data()) r.body = QByteArray(req.body.data(), qsizetype(req.body.size()));
  return r;
}

std::vector<SampleUploadedPart> uploadedFiles(const httplib::Request& req) {
  std::vector<SampleUploadedPart> files;
  for (const auto& [name, part] : req.files) {
    if (part.filename.empty()) continue;
    files.push_back({qs(part.name), qs(part.filename), qs(part.content_type),
                     QByteArray(part.content.data(), qsizetype(part.content.size()))});
  }
  return files;
}

void setAnswer(SampleReplyOverride& reply, std::optional<int> httpStatus, std::optional<QByteArray> body, const QString& contentType) {
  reply.httpStatus = httpStatus;
  reply.body = std::move(body);
  reply.contentType = contentType;
  reply.envelopeStatus.reset();
  reply.envelopeMsg.clear();
}

}  // namespace

struct SampleServer::Impl {
  QString dataFolder;
  httplib::Server http;
  std::thread thread;
  int port = 0;
  // The socket the server listens on, from when httplib makes it (its options' callback).
  socket_t listeningSocket = INVALID_SOCKET;
  QString lastError;
  // The moment the sample data is dated to at start; invalid: the moment start() runs.
  QDateTime sampleWorldNow;
  // What operations read as now; empty: the machine's clock. Guarded by `lock`.
  std::function<qint64()> clock;

  // Guards the data and the route table. Operations that only read the data hold it shared, the
  // others alone; answers are written outside it.
  mutable std::shared_mutex dataLock;
  SampleData data;
  QMap<QString, SampleOperationEntry> operations;

  // Guards everything below.
  mutable std::mutex lock;
  QMap<QString, SampleReplyOverride> overrides;
  std::vector<SampleRecordedRequest> received;
  std::optional<SampleMisbehaviour> misbehaviour;
  SampleLateAnswers lateAnswers = SampleLateAnswersHeld;
  // The delays of the late answers waiting now, by the order they came in. A release empties it at
  // once: an answer let go is no longer held, though its thread has yet to wake and send it.
  std::map<quint64, int> held;
  quint64 lateAnswersCome = 0;
  quint64 releases = 0;            // how many times held answers were let go
  bool stopping = false;
  std::condition_variable lateGate;
  quint64 pieceReleases = 0;       // how many times answers held after their first piece were let go
  std::condition_variable pieceGate;
  // The answers made and held after their operation acted, by the order they were made; one leaves
  // when it is let go. Their threads wait on lateGate, which stop() wakes too.
  std::vector<quint64> heldAfterActing;
  quint64 answersHeldAfterActingMade = 0;

  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
  void serve(const httplib::Request& req, httplib::Response& res);
  void waitLate(std::unique_lock<std::mutex>& guard, int delayMs);
  void holdAfterActing();
  static void spoil(const SampleFault& fault, httplib::Response& res);
  void answerOperation(const QString& path, const httplib::Request& req, httplib::Response& res);
  void answerFileByHand(const SampleFile& file, const SampleReplyOverride& reply, httplib::Request& req,
                        httplib::Response& res);
  std::optional<SampleFile> fileAt(const QString& path) const;
};

// A file answered the way its override asks for: ranges are worked out here (this server's clients
// only ask "bytes=N-") and the body comes from a provider that httplib calls after the lock is
// released, so its pauses hold up only this connection.
void SampleServer::Impl::answerFileByHand(const SampleFile& file, const SampleReplyOverride& reply, httplib::Request& req,
                                          httplib::Response& res) {
  const qint64 size = file.bytes.size();
  qint64 first = 0;
  if (!req.ranges.empty() && !reply.ignoreRange) {
    first = reply.rangeFromStart ? 0 : qint64(req.ranges.front().first);
    if (first >= size) {
      res.status = 416;
      res.set_header("Content-Range", QStringLiteral("bytes */%1").arg(size).toStdString());
      req.ranges.clear();
      return;
    }
    res.status = 206;
    res.set_header("Content-Range", QStringLiteral("bytes %1-%2/%3").arg(first).arg(size - 1).arg(size).toStdString());
  }
  req.ranges.clear();  // httplib must not cut the body again
  const QByteArray body = file.bytes.mid(first);
  const size_t piece = reply.pieceBytes > 0 ? size_t(reply.pieceBytes) : size_t(body.size());
  const size_t cut = reply.closeAfterBytes ? size_t(std::clamp<qint64>(*reply.closeAfterBytes, 0, body.size())) : size_t(body.size());
  const bool hold = reply.holdAfterFirstPiece;
  quint64 releasesBefore = 0;
  {
    std::lock_guard guard(lock);
    releasesBefore = pieceReleases;
  }
  res.set_content_provider(size_t(body.size()), file.contentType.toStdString(),
                           [this, body, piece, cut, hold, releasesBefore](size_t offset, size_t length, httplib::DataSink& sink) {
                             // Failing here closes the connection with the body short of its Content-Length.
                             if (offset >= cut) return false;
                             if (offset > 0 && hold) {
                               std::unique_lock guard(lock);
                               pieceGate.wait(guard, [&] { return stopping || pieceReleases != releasesBefore; });
                             }
                             if (offset > 0 && piece < size_t(body.size())) std::this_thread::sleep_for(kPiecePause);
                             return sink.write(body.constData() + offset, std::min({length, piece, cut - offset}));
                           });
}

void SampleServer::Impl::serve(const httplib::Request& req, httplib::Response& res) {
  const QString path = operationPath(req);
  std::optional<SampleReplyOverride> reply;
  SampleFault fault;
  {
    std::unique_lock guard(lock);
    received.push_back(recordedRequest(req));
    if (overrides.contains(path)) {
      reply = overrides.value(path);
      fault = reply->fault;
      received.back().fault = fault;
    } else if (misbehaviour) {
      fault = misbehaviour->next();
      received.back().fault = fault;
    }
    if (fault.kind == SampleFaultKindLate) waitLate(guard, fault.delayMs);
  }
  if (reply && reply->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply->delayMs));

  const std::optional<SampleFile> file = fileAt(path);
  const bool servesFile = file && !(reply && (reply->body || reply->envelopeStatus));
  if (!servesFile || (reply && reply->ignoreRange)) {
    // httplib cuts any body to the request's ranges; only files honour "Range", and a server that
    // ignores it must not cut them either.
    const_cast<httplib::Request&>(req).ranges.clear();
  }
  if (reply && reply->body) {
    const QString type = reply->contentType.isEmpty() ? QString(kJsonType) : reply->contentType;
    res.set_content(reply->body->toStdString(), type.toStdString());
  } else if (reply && reply->envelopeStatus) {
    res.set_content(envelope(SampleOperationResult::fail(*reply->envelopeStatus, reply->envelopeMsg), baseUrl()).toStdString(),
                    kJsonType);
  } else if (servesFile && reply && (reply->pieceBytes > 0 || reply->closeAfterBytes || reply->rangeFromStart)) {
    answerFileByHand(*file, *reply, const_cast<httplib::Request&>(req), res);
  } else if (servesFile) {
    res.set_content(file->bytes.constData(), size_t(file->bytes.size()), file->contentType.toStdString());
  } else {
    answerOperation(path, req, res);
  }
  if (reply && reply->httpStatus) res.status = *reply->httpStatus;
  spoil(fault, res);
  if (reply && reply->holdAfterActing) holdAfterActing();
}

void SampleServer::Impl::holdAfterActing() {
  std::unique_lock guard(lock);
  const quint64 mine = ++answersHeldAfterActingMade;
  heldAfterActing.push_back(mine);
  lateGate.wait(guard, [&] { return stopping || std::ranges::find(heldAfterActing, mine) == heldAfterActing.end(); });
  std::erase(heldAfterActing, mine);
}

// A copy shares the bytes: it is read outside the lock.
std::optional<SampleFile> SampleServer::Impl::fileAt(const QString& path) const {
  std::shared_lock guard(dataLock);
  const SampleFile* file = data.file(path);
  return file ? std::optional<SampleFile>(*file) : std::nullopt;
}

void SampleServer::Impl::waitLate(std::unique_lock<std::mutex>& guard, int delayMs) {
  if (lateAnswers == SampleLateAnswersWaited) {
    lateGate.wait_for(guard, std::chrono::milliseconds(delayMs), [this] { return stopping; });
    return;
  }
  const quint64 mine = ++lateAnswersCome;
  held.emplace(mine, delayMs);
  const quint64 releasesBefore = releases;
  lateGate.wait(guard, [&] { return stopping || releases != releasesBefore; });
  held.erase(mine);
}

// The usual answer in res, spoilt as the fault says.
void SampleServer::Impl::spoil(const SampleFault& fault, httplib::Response& res) {
  // Most answers are not spoilt; copying a large file's body only to leave it alone costs as much
  // as sending it.
  if (fault.kind == SampleFaultKindNone || fault.kind == SampleFaultKindLate) return;
  const bool json = res.get_header_value("Content-Type").find("json") != std::string::npos;
  const QByteArray body = QByteArray::fromStdString(res.body);
  auto replaceBody = [&res](const QByteArray& bytes) { res.body = bytes.toStdString(); };
  switch (fault.kind) {
    case SampleFaultKindNone:
    case SampleFaultKindLate:
      return;
    case SampleFaultKindServerError:
      res.status = 500;
      res.headers.erase("Content-Type");
      res.set_content("<html><head><title>500 Internal Server Error</title></head><body><h1>Internal Server Error</h1></body></html>",
                      "text/html");
      return;
    case SampleFaultKindConnectionCut: {
      const std::string type = res.get_header_value("Content-Type");
      res.headers.erase("Content-Type");
      res.body.clear();
      const size_t half = size_t(body.size()) / 2;
      // Failing in the provider closes the connection with the body short of its Content-Length.
      res.set_content_provider(size_t(body.size()), type, [body, half](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset >= half) return false;
        return sink.write(body.constData() + offset, std::min(length, half - offset));
      });
      return;
    }
    case SampleFaultKindMalformedJson: return replaceBody(SampleMisbehaviour::malformed(body, json));
    case SampleFaultKindTruncatedJson: return replaceBody(SampleMisbehaviour::truncated(body));
    case SampleFaultKindMissingFields: return replaceBody(SampleMisbehaviour::withoutFields(body, json));
    case SampleFaultKindWrongTypes: return replaceBody(SampleMisbehaviour::withWrongTypes(body, json));
  }
}

void SampleServer::Impl::answerOperation(const QString& path, const httplib::Request& req, httplib::Response& res) {
  SampleOperationRequest request{qs(req.method), path, {}, uploadedFiles(req), data};
  {
    std::lock_guard guard(lock);
    request.nowMs = clock ? clock() : QDateTime::currentMSecsSinceEpoch();
  }
  for (const auto& [name, value] : req.params) request.fields.insert(qs(name), qs(value));
  for (const auto& [name, part] : req.files)
    if (part.filename.empty()) request.fields.insert(qs(part.name), qs(part.content));
  std::optional<SampleOperationEntry> operation;
  {
    std::shared_lock reading(dataLock);
    const auto found = operations.constFind(path);
    if (found != operations.constEnd()) operation = *found;
  }
  if (!operation) {
    res.status = 404;
    res.set_content(envelope(SampleOperationResult::fail(0, QStringLiteral("no operation %1").arg(path)), baseUrl()).toStdString(),
                    kJsonType);
    return;
  }
  // Readers side by side, a handler that changes the data alone.
  SampleOperationResult result;
  if (operation->access == SampleDataAccess::Reads) {
    std::shared_lock reading(dataLock);
    result = operation->handler(request);
  } else {
    std::unique_lock changing(dataLock);
    result = operation->handler(request);
  }
  if (!result.redirectTo.isEmpty()) return res.set_redirect(result.redirectTo.toStdString());
  res.set_content(envelope(result, baseUrl()).toStdString(), kJsonType);
}

SampleServer::SampleServer(const QString& dataFolder) : d(std::make_unique<Impl>()) {
  d->dataFolder = dataFolder;
  for (const SampleOperationEntry& entry : SampleOperationRegistry::entries()) d->operations.insert(entry.path, entry);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res); };
  const char* const anyPath = R"(/.*)";
  d->http.Get(anyPath, handler);
  d->http.Post(anyPath, handler);
  d->http.Put(anyPath, handler);
  d->http.Delete(anyPath, handler);
  d->http.Patch(anyPath, handler);
  // One request per connection: a kept-alive connection would hold stop() for its whole idle time-out.
  d->http.set_keep_alive_max_count(1);
  d->http.set_socket_options([impl = d.get()](socket_t socket) {
    refuseSharedPorts(socket);
    impl->listeningSocket = socket;
  });
}

SampleServer::~SampleServer() { stop(); }

void SampleServer::setSampleWorldNow(const QDateTime& now) { d->sampleWorldNow = now; }

void SampleServer::setClock(std::function<qint64()> nowMs) {
  std::lock_guard guard(d->lock);
  d->clock = std::move(nowMs);
}

bool SampleServer::start(int port) {
  if (isRunning()) return true;
  QString problem;
  {
    std::unique_lock guard(d->dataLock);
    if (!d->dataFolder.isEmpty() && !d->data.loadFolder(d->dataFolder, &problem)) {
      d->lastError = problem;
      return false;
    }
    if (d->sampleWorldNow.isValid())
      SampleWorldDates::dateTo(d->data, d->sampleWorldNow);
    else
      SampleWorldDates::dateToStart(d->data, QDateTime::currentDateTime());
  }
  const std::string host = "127.0.0.1";
  errno = 0;
  if (port == 0) {
    d->port = d->http.bind_to_any_port(host);
  } else {
    d->port = d->http.bind_to_port(host, port) ? port : -1;
  }
  if (d->port <= 0) {
    const int reason = errno;
    d->lastError = reason == EADDRINUSE
                       ? QStringLiteral("port %1 of 127.0.0.1 is already in use; choose another port").arg(port)
                       : QStringLiteral("cannot listen on 127.0.0.1:%1 (%2)").arg(port).arg(QString::fromLocal8Bit(std::strerror(reason)));
    d->port = 0;
    return false;
  }
  // httplib listens with a backlog of 5. A screen's requests and pictures open more connections at
  // once, and on a busy machine the thread accepts them late: those beyond the backlog were dropped,
  // and now and then a request then waited out its time-out. Listening again only resizes the
  // backlog; should it fail, httplib's backlog still serves.
  if (d->listeningSocket != INVALID_SOCKET) ::listen(d->listeningSocket, SOMAXCONN);
  // The socket listens from here on; connections wait in its backlog until the thread accepts them.
  d->thread = std::thread([this] { d->http.listen_after_bind(); });
  // stop() only reaches a server whose accept loop has begun.
  while (!d->http.is_running()) std::this_thread::yield();
  return true;
}

void SampleServer::stop() {
  if (!d->thread.joinable()) return;
  {
    std::lock_guard guard(d->lock);
    d->stopping = true;
  }
  d->lateGate.notify_all();
  d->pieceGate.notify_all();
  d->http.stop();
  d->thread.join();
  d->thread = std::thread();
  std::lock_guard guard(d->lock);
  d->stopping = false;
}

bool SampleServer::isRunning() const { return d->thread.joinable(); }
int SampleServer::port() const { return d->port; }
QString SampleServer::baseUrl() const { return d->baseUrl(); }
QString SampleServer::lastError() const { return d->lastError; }

void SampleServer::addOperation(const QString& path, SampleOperationHandler handler, SampleDataAccess access) {
  std::unique_lock guard(d->dataLock);
  d->operations.insert(path, {path, std::move(handler), access});
}

void SampleServer::addFile(const QString& path, QByteArray bytes, const QString& contentType) {
  std::unique_lock guard(d->dataLock);
  d->data.addFile(path, {std::move(bytes), contentType});
}

void SampleServer::setOverride(const QString& path, const SampleReplyOverride& reply) {
  std::lock_guard guard(d->lock);
  d->overrides.insert(path, reply);
}

void SampleServer::editOverride(const QString& path, const std::function<void(SampleReplyOverride&)>& edit) {
  std::lock_guard guard(d->lock);
  edit(d->overrides[path]);
}

// The three answers below each say what the status and the body are, so each replaces only those
// and keeps how the path answers (delay, range, pieces).
void SampleServer::answerStatus(const QString& path, int status, const QString& msg) {
  editOverride(path, [&](SampleReplyOverride& reply) {
    setAnswer(reply, std::nullopt, std::nullopt, QString());
    reply.envelopeStatus = status;
    reply.envelopeMsg = msg;
  });
}

void SampleServer::answerHttpError(const QString& path, int httpStatus, const QByteArray& body, const QString& contentType) {
  editOverride(path, [&](SampleReplyOverride& reply) { setAnswer(reply, httpStatus, body, contentType); });
}

void SampleServer::answerBody(const QString& path, const QByteArray& body, const QString& contentType) {
  editOverride(path, [&](SampleReplyOverride& reply) { setAnswer(reply, std::nullopt, body, contentType); });
}

void SampleServer::answerAfterDelay(const QString& path, int delayMs) {
  editOverride(path, [&](SampleReplyOverride& reply) { reply.delayMs = delayMs; });
}

void SampleServer::ignoreRange(const QString& path) {
  editOverride(path, [](SampleReplyOverride& reply) { reply.ignoreRange = true; });
}

void SampleServer::answerInPieces(const QString& path, int pieceBytes) {
  editOverride(path, [&](SampleReplyOverride& reply) { reply.pieceBytes = pieceBytes; });
}

void SampleServer::closeAfterBytes(const QString& path, qint64 bytes) {
  editOverride(path, [&](SampleReplyOverride& reply) { reply.closeAfterBytes = bytes; });
}

void SampleServer::holdAfterFirstPiece(const QString& path) {
  editOverride(path, [](SampleReplyOverride& reply) { reply.holdAfterFirstPiece = true; });
}

void SampleServer::releaseHeldPieces() {
  {
    std::lock_guard guard(d->lock);
    ++d->pieceReleases;
  }
  d->pieceGate.notify_all();
}

void SampleServer::answerRangeFromStart(const QString& path) {
  editOverride(path, [](SampleReplyOverride& reply) { reply.rangeFromStart = true; });
}

void SampleServer::answerWithFault(const QString& path, SampleFault fault) {
  editOverride(path, [&](SampleReplyOverride& reply) { reply.fault = fault; });
}

void SampleServer::holdAnswersAfterActing(const QString& path) {
  editOverride(path, [](SampleReplyOverride& reply) { reply.holdAfterActing = true; });
}

size_t SampleServer::answersHeldAfterActing() const {
  std::lock_guard guard(d->lock);
  return d->heldAfterActing.size();
}

void SampleServer::releaseAnswerHeldAfterActing(size_t index) {
  {
    std::lock_guard guard(d->lock);
    if (index >= d->heldAfterActing.size()) return;
    d->heldAfterActing.erase(d->heldAfterActing.begin() + qsizetype(index));
  }
  d->lateGate.notify_all();
}

void SampleServer::clearOverrides() {
  std::lock_guard guard(d->lock);
  d->overrides.clear();
}

void SampleServer::misbehave(quint64 seed, SampleLateAnswers late) {
  std::lock_guard guard(d->lock);
  d->misbehaviour.emplace(seed);
  d->lateAnswers = late;
}

void SampleServer::behave() {
  {
    std::lock_guard guard(d->lock);
    d->misbehaviour.reset();
  }
  releaseLateAnswers();
}

bool SampleServer::isMisbehaving() const {
  std::lock_guard guard(d->lock);
  return d->misbehaviour.has_value();
}

std::vector<int> SampleServer::heldLateAnswers() const {
  std::lock_guard guard(d->lock);
  std::vector<int> delays;
  delays.reserve(d->held.size());
  for (const auto& [order, delayMs] : d->held) delays.push_back(delayMs);
  return delays;
}

void SampleServer::releaseLateAnswers() {
  {
    std::lock_guard guard(d->lock);
    ++d->releases;
    d->held.clear();
  }
  d->lateGate.notify_all();
}

std::vector<SampleRecordedRequest> SampleServer::requests() const {
  std::lock_guard guard(d->lock);
  return d->received;
}

std::vector<SampleRecordedRequest> SampleServer::requestsTo(const QString& path) const {
  std::vector<SampleRecordedRequest> matching;
  for (SampleRecordedRequest& r : requests())
    if (r.path == path) matching.push_back(std::move(r));
  return matching;
}

std::optional<SampleRecordedRequest> SampleServer::lastRequestTo(const QString& path) const {
  std::vector<SampleRecordedRequest> matching = requestsTo(path);
  if (matching.empty()) return std::nullopt;
  return matching.back();
}

void SampleServer::clearRequests() {
  std::lock_guard guard(d->lock);
  d->received.clear();
}

QJsonValue SampleServer::dataValue(const QString& name) const {
  std::shared_lock guard(d->dataLock);
  return d->data.value(name);
}

void SampleServer::updateData(const std::function<void(SampleData&)>& change) {
  std::unique_lock guard(d->dataLock);
  if (change) change(d->data);
}
