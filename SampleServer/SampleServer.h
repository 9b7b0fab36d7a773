#pragma once

#include "SampleServer/SampleData.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleOperation.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One part of a multipart request as it was received (its content is not kept, only its size).
struct SampleRecordedPart {
  QString name;
  QString filename;
  QString contentType;
  qint64 size = 0;
};

// One request as it was received, for tests to look at.
struct SampleRecordedRequest {
  QString method;
  QString path;                    // without the leading "/"
  QString query;                   // the raw query string, without "?"
  QMap<QString, QString> fields;   // query, urlencoded body or plain multipart fields, decoded
  QMap<QString, QString> headers;  // names in lower case
  std::vector<SampleRecordedPart> parts;
  QByteArray body;                 // the raw body (empty for multipart requests)
  SampleFault fault;               // how a misbehaving server spoiled its answer

  QString header(const QString& name) const { return headers.value(name.toLower()); }
};

// How one path answers instead of its usual reply. Unset members keep the usual behaviour.
struct SampleReplyOverride {
  std::optional<int> httpStatus;      // another HTTP status
  std::optional<QByteArray> body;     // raw body instead of the envelope (may be empty or not JSON)
  QString contentType;                // content type of that body; default "application/json"
  std::optional<int> envelopeStatus;  // envelope status other than 1, with envelopeMsg
  QString envelopeMsg;
  int delayMs = 0;                    // answer late; for manual runs and benchmarks only
  bool ignoreRange = false;           // files: answer the whole file with 200 whatever "Range" says
  // Files, to show a client's progress and resumption:
  int pieceBytes = 0;                    // send the body in pieces of this many bytes, a pause apart
  std::optional<qint64> closeAfterBytes;  // close the connection after this many bytes of the body
  bool holdAfterFirstPiece = false;       // with pieces: the rest waits for releaseHeldPieces()
  bool rangeFromStart = false;           // answer "Range" with a 206 of the whole file (Content-Range from 0)
  bool holdAfterActing = false;          // the operation acts at once; its answer waits (holdAnswersAfterActing)
  SampleFault fault;                     // the usual answer spoilt as a misbehaving server spoils it
};

// How a misbehaving server's late answers wait: held until the test lets them go (a test moves the
// client's virtual clock instead of waiting), or for their delay, as a server out there would.
enum SampleLateAnswers : int { SampleLateAnswersHeld = 0, SampleLateAnswersWaited = 1 };

// The app's JSON API on 127.0.0.1, served from its own thread. Every answer is the envelope
// {"status":1,"msg":"","data":{...}} built from what the path's operation returns; operations come
// from SampleOperationRegistry (one file each under SampleServer/operations/) and addOperation.
// Files added with addFile are served raw with Range support. Thread-safe.
class SampleServer {
 public:
  explicit SampleServer(const QString& dataFolder = SampleData::defaultFolder());
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // Binds 127.0.0.1 on port (0: any free port) and serves on a thread of its own. False when the
  // port cannot be bound or the data folder cannot be read (see lastError()).
  bool start(int port = 0);
  // The moment the sample world calls now: start() dates the sample data to it (SampleWorldDates),
  // so the itinerary has entries to come on the day the server runs. Tests set the moment their clock
  // is pinned to, on the data's own day, and get the dates as the files hold them. Unset, it is the
  // moment start() runs, and the data is dated so that none of its past lies ahead of that moment.
  // Takes effect at the next start().
  void setSampleWorldNow(const QDateTime& now);
  // What the operations read as now (milliseconds since the epoch): the machine's clock unless set, so
  // new records are later than every record of the data files. A test that counts days with the
  // server sets one clock both read, so no run across midnight sees two days.
  void setClock(std::function<qint64()> nowMs);
  void stop();
  bool isRunning() const;
  int port() const;
  // "http://127.0.0.1:<port>"
  QString baseUrl() const;
  QString lastError() const;

  // Route table. Paths are written without the leading "/".
  void addOperation(const QString& path, SampleOperationHandler handler,
                    SampleDataAccess access = SampleDataAccess::Changes);
  void addFile(const QString& path, QByteArray bytes, const QString& contentType = QStringLiteral("application/octet-stream"));

  // Answer overrides per path. setOverride replaces the path's override; the others change only
  // their own part of it, so they combine (a delay with a status, a range mode with pieces...).
  void setOverride(const QString& path, const SampleReplyOverride& reply);
  void answerStatus(const QString& path, int status, const QString& msg);
  void answerHttpError(const QString& path, int httpStatus, const QByteArray& body = {},
                       const QString& contentType = QStringLiteral("application/json"));
  void answerBody(const QString& path, const QByteArray& body, const QString& contentType = QStringLiteral("application/json"));
  void answerAfterDelay(const QString& path, int delayMs);
  void ignoreRange(const QString& path);
  void answerInPieces(const QString& path, int pieceBytes);
  void closeAfterBytes(const QString& path, qint64 bytes);
  // An answer in pieces sends its first piece and holds the rest until releaseHeldPieces(), so a test
  // can see what the client made of exactly that much, however busy the machine.
  void holdAfterFirstPiece(const QString& path);
  void releaseHeldPieces();
  void answerRangeFromStart(const QString& path);
  // Every answer of path spoilt with that fault, as misbehave() spoils some (a late one is held the same way).
  void answerWithFault(const QString& path, SampleFault fault);
  // Every request of path is served at once (its operation acts, the data changes) and its answer is
  // then held until the test lets it go, one by one and in any order: answers that overtake one
  // another on their way back. A late fault, by contrast, holds the request before it acts.
  void holdAnswersAfterActing(const QString& path);
  // How many answers are held after acting now (of any path).
  size_t answersHeldAfterActing() const;
  // Lets the answer held at `index` go (0 the one held longest); no longer counted from the return
  // on, though its thread has yet to send it. An index out of range lets nothing go.
  void releaseAnswerHeldAfterActing(size_t index);
  void clearOverrides();

  // Misbehaving: from now on about three answers in ten go wrong, the faults SampleMisbehaviour
  // deals from seed (the same seed, the same faults for the same order of requests). A path with an
  // override answers as that says. behave() makes every answer right again and lets held ones go.
  void misbehave(quint64 seed, SampleLateAnswers late = SampleLateAnswersHeld);
  void behave();
  bool isMisbehaving() const;
  // The delays of the late answers held now, oldest first; releaseLateAnswers() sends them, and they
  // are no longer held from its return on, though their threads have yet to send them.
  std::vector<int> heldLateAnswers() const;
  void releaseLateAnswers();

  // What the server received, oldest first.
  std::vector<SampleRecordedRequest> requests() const;
  std::vector<SampleRecordedRequest> requestsTo(const QString& path) const;
  std::optional<SampleRecordedRequest> lastRequestTo(const QString& path) const;
  void clearRequests();

  // The sample data, read or changed under the lock the operations take.
  QJsonValue dataValue(const QString& name) const;
  void updateData(const std::function<void(SampleData&)>& change);

 private:
  void editOverride(const QString& path, const std::function<void(SampleReplyOverride&)>& edit);

  struct Impl;
  std::unique_ptr<Impl> d;
};
