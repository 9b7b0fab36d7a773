/*
 * Chooses which answers go wrong and how, and makes the damaged bodies. next() takes its chances
 * from a seeded sequence, so the same seed and the same number of calls give the same faults. The
 * functions that rewrite a body use none of that state and work from their arguments alone.
 */
#include "SampleServer/SampleMisbehaviour.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {

// The first, third, fifth... field of every object below value is handed to change (an undefined
// answer removes it); the others are looked into.
QJsonValue changedEveryOtherField(const QJsonValue& value, const std::function<QJsonValue(const QJsonValue&)>& change) {
  // Plain values in an array come back unchanged; only fields of objects are altered.
  if (value.isArray()) {
    QJsonArray out;
    for (const QJsonValue& item : value.toArray()) out.append(changedEveryOtherField(item, change));
    return out;
  }
  if (!value.isObject()) return value;
  const QJsonObject in = value.toObject();
  QJsonObject out;
  int index = 0;
  // QJsonObject goes through its keys in sorted order, so the choice doesn't depend on how the
  // body was written. Removing fields from {"a":1,"b":{"c":2,"d":3}} drops "a", looks into "b" and
  // drops "c", which leaves {"b":{"d":3}}.
  for (auto it = in.begin(); it != in.end(); ++it, ++index) {
    if (index % 2 == 0) {
      const QJsonValue changed = change(it.value());
      if (!changed.isUndefined()) out.insert(it.key(), changed);
    } else {
      out.insert(it.key(), changedEveryOtherField(it.value(), change));
    }
  }
  return out;
}

// The envelope keeps its status and message; only its data changes (or the whole body when it has
// no envelope, as the Weibo answers).
QByteArray withChangedData(const QByteArray& body, const std::function<QJsonValue(const QJsonValue&)>& change) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  // A body that doesn't parse is handed back as it came.
  if (document.isNull()) return body;
  if (document.isArray())
    return QJsonDocument(changedEveryOtherField(document.array(), change).toArray()).toJson(QJsonDocument::Compact);
  QJsonObject root = document.object();
  if (root.contains("status") && root.contains("data")) {
    root.insert("data", changedEveryOtherField(root.value("data"), change));
  } else {
    root = changedEveryOtherField(root, change).toObject();
  }
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Gives a value of a different JSON type for every type; null becomes an empty object.
QJsonValue ofAnotherType(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return 404;
    case QJsonValue::Double: return QStringLiteral("四〇四");
    case QJsonValue::Bool: return QStringLiteral("yes");
    case QJsonValue::Array: return QJsonObject{{"0", 1}};
    case QJsonValue::Object: return QJsonArray{1, "two"};
    default: return QJsonObject{};
  }
}

}  // namespace

SampleMisbehaviour::SampleMisbehaviour(quint64 seed) : state_(seed) {}

// splitmix64
quint64 SampleMisbehaviour::draw() {
  quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

SampleFault SampleMisbehaviour::next() {
  // The remainder runs from 0 to 99, so kFaultPercent is the share of faulty answers in a hundred.
  if (draw() % 100 >= quint64(kFaultPercent)) return {};
  // Kinds come in turn instead of by chance, so kKindCount faults in a row show each once. This
  // needs the kinds numbered without gaps from SampleFaultKindLate.
  const auto kind = SampleFaultKind(SampleFaultKindLate + turn_);
  turn_ = (turn_ + 1) % kKindCount;
  SampleFault fault{kind, 0};
  // From 1 to kMaxDelayMs. Only this kind takes a second draw, which moves the sequence on for
  // later calls.
  if (kind == SampleFaultKindLate) fault.delayMs = 1 + int(draw() % quint64(kMaxDelayMs));
  return fault;
}

QString SampleMisbehaviour::kindName(SampleFaultKind kind) {
  switch (kind) {
    case SampleFaultKindNone: return QStringLiteral("none");
    case SampleFaultKindLate: return QStringLiteral("late");
    case SampleFaultKindServerError: return QStringLiteral("status 500");
    case SampleFaultKindConnectionCut: return QStringLiteral("connection cut");
    case SampleFaultKindMalformedJson: return QStringLiteral("malformed JSON");
    case SampleFaultKindTruncatedJson: return QStringLiteral("truncated JSON");
    case SampleFaultKindMissingFields: return QStringLiteral("missing fields");
    case SampleFaultKindWrongTypes: return QStringLiteral("wrongly typed fields");
  }
  // Reached only by a number that is none of the kinds.
  return QStringLiteral("unknown");
}

QByteArray SampleMisbehaviour::malformed(const QByteArray& body, bool json) {
  if (!json) {
    QByteArray garbled = body;
    // Starts a quarter of the way in and flips bits in every seventh byte, keeping the length: 40
    // bytes change at 10, 17, 24, 31 and 38.
    for (qsizetype i = garbled.size() / 4; i < garbled.size(); i += 7) garbled[i] = char(garbled[i] ^ 0x5A);
    return garbled;
  }
  // What a proxy or a half-written script hands back in place of the JSON.
  return QByteArrayLiteral("{status:1, 'msg': \"\" data: {\"list\": [,]}\x01");
}

// Rounds down, so a single byte becomes an empty body.
QByteArray SampleMisbehaviour::truncated(const QByteArray& body) { return body.left(body.size() / 2); }

QByteArray SampleMisbehaviour::withoutFields(const QByteArray& body, bool json) {
  // Without JSON there are no fields to remove, so the body is cut in half instead.
  if (!json) return truncated(body);
  return withChangedData(body, [](const QJsonValue&) { return QJsonValue(QJsonValue::Undefined); });
}

QByteArray SampleMisbehaviour::withWrongTypes(const QByteArray& body, bool json) {
  if (!json) return truncated(body);
  return withChangedData(body, ofAnotherType);
}
