#include "SampleServer/SampleWorldDates.h"

#include "SampleServer/SampleData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <optional>

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// The fields that hold a moment in milliseconds. A 0 there means none (a nameplate not issued yet)
// and stays 0.
const QSet<QString>& dateFields() {
  static const QSet<QString> fields{QStringLiteral("time"),        QStringLiteral("createTime"),
                                    QStringLiteral("creationDate"), QStringLiteral("commentPublishTime"),
                                    QStringLiteral("lotteryTime"), QStringLiteral("codeNumberIssueDate")};
  return fields;
}

QJsonValue moved(const QJsonValue& value, qint64 byMs) {
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) array[i] = moved(array.at(i), byMs);
    return array;
  }
  if (!value.isObject()) return value;
  QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (dateFields().contains(it.key()) && it.value().isDouble() && it.value().toInteger() > 0) {
      it.value() = it.value().toInteger() + byMs;
    } else if (it.value().isArray() || it.value().isObject()) {
      it.value() = moved(it.value(), byMs);
    }
  }
  return object;
}

QDateTime sampleTime(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, SampleWorldDates::zone()); }

// The client titles a month key with the month the key falls in on the device and keeps the entries
// as grouped, so an entry's key is the first instant of its month in the machine's zone, and its time
// text ("M月d日 HH:mm") is told there too: the client runs on the same machine.
QJsonValue rekeyedItinerary(const QJsonValue& travel) {
  QJsonArray entries = travel.toArray();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    QJsonObject entry = entries.at(i).toObject();
    if (!entry.value("time").isDouble()) continue;
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.value("time").toInteger(), Qt::LocalTime);
    entry["month"] = QDate(time.date().year(), time.date().month(), 1).startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
    entry["travelTime"] = QStringLiteral("%1月%2日 %3")
                              .arg(time.date().month())
                              .arg(time.date().day())
                              .arg(time.time().toString(QStringLiteral("HH:mm")));
    entries[i] = entry;
  }
  return entries;
}

void moveByDays(SampleData& data, qint64 days, const QDateTime& now) {
  QJsonObject settings = data.value(QStringLiteral("settings")).toObject();
  settings["now"] = now.toMSecsSinceEpoch();
  data.setValue(QStringLiteral("settings"), settings);
  if (days != 0) {
    for (const QString& name : data.names()) {
      if (name != QLatin1String("settings")) data.setValue(name, moved(data.value(name), days * kDayMs));
    }
  }
  if (data.contains(QStringLiteral("travel")))
    data.setValue(QStringLiteral("travel"), rekeyedItinerary(data.value(QStringLiteral("travel"))));
}

// The moment the data is written around; none for data of a test's own.
std::optional<qint64> writtenNow(const SampleData& data) {
  const QJsonValue now = data.value(QStringLiteral("settings")).toObject().value("now");
  if (!now.isDouble()) return std::nullopt;
  return now.toInteger();
}

}  // namespace

QTimeZone SampleWorldDates::zone() { return QTimeZone(QByteArrayLiteral("Asia/Shanghai")); }

void SampleWorldDates::dateTo(SampleData& data, const QDateTime& now) {
  const auto written = writtenNow(data);
  if (!written || !now.isValid()) return;
  moveByDays(data, sampleTime(*written).date().daysTo(now.toTimeZone(zone()).date()), now);
}

void SampleWorldDates::dateToStart(SampleData& data, const QDateTime& start) {
  const auto written = writtenNow(data);
  if (!written || !start.isValid()) return;
  const qint64 sinceWritten = start.toMSecsSinceEpoch() - *written;
  // Whole days rounded down, also before the written moment: the moved moment is never after the start.
  qint64 days = sinceWritten / kDayMs;
  if (sinceWritten % kDayMs < 0) --days;
  moveByDays(data, days, start);
}
