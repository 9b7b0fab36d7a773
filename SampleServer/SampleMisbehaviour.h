#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The ways an answer of a misbehaving server goes wrong.
enum SampleFaultKind : int {
  SampleFaultKindNone = 0,
  SampleFaultKindLate,           // the usual answer, up to 30 s late
  SampleFaultKindServerError,    // HTTP 500 with the web server's HTML page
  SampleFaultKindConnectionCut,  // the connection closes halfway through the body
  SampleFaultKindMalformedJson,  // a body that is not JSON at all
  SampleFaultKindTruncatedJson,  // the first half of the body, with a Content-Length to match
  SampleFaultKindMissingFields,  // the envelope holds, but half the data's fields are gone
  SampleFaultKindWrongTypes,     // the envelope holds, but half the data's fields have another type
};

struct SampleFault {
  SampleFaultKind kind = SampleFaultKindNone;
  int delayMs = 0;  // late answers only
};

// Which answers go wrong and how, drawn from a seed: about three answers in ten, the kinds in turn,
// each late answer with a delay of its own. The same seed deals the same faults in the same order
// (its own generator, no library distribution whose results differ between standard libraries).
class SampleMisbehaviour {
 public:
  static constexpr int kFaultPercent = 30;
  static constexpr int kMaxDelayMs = 30000;
  static constexpr int kKindCount = 7;

  explicit SampleMisbehaviour(quint64 seed);

  SampleFault next();

  static QString kindName(SampleFaultKind kind);

  // The body of each kind, from the usual body; json says whether that body is JSON. A body that is
  // not (a picture) gets broken bytes for the JSON kinds: garbled, or cut short.
  static QByteArray malformed(const QByteArray& body, bool json);
  static QByteArray truncated(const QByteArray& body);
  static QByteArray withoutFields(const QByteArray& body, bool json);
  static QByteArray withWrongTypes(const QByteArray& body, bool json);

 private:
  quint64 draw();

  quint64 state_;
  int turn_ = 0;
};
