#include "SampleServer/SampleWorldDates.h"

#include "SampleServer/SampleData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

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

// An itinerary entry belongs to the month its time falls in, and tells its time as "M月d日 HH:mm".
QJsonValue redatedItinerary(const QJsonValue& travel) {
  QJsonArray entries = travel.toArray();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    QJsonObject entry = entries.at(i).toObject();
    if (!entry.value("time").isDouble()) continue;
    const QDateTime time = sampleTime(entry.value("time").toInteger());
    const QDate first(time.date().year(), time.date().month(), 1);
    entry["month"] = QDateTime(first, QTime(0, 0), SampleWorldDates::zone()).toMSecsSinceEpoch();
    entry["travelTime"] = QStringLiteral("%1月%2日 %3")
                              .arg(time.date().month())
                              .arg(time.date().day())
                              .arg(time.time().toString(QStringLiteral("HH:mm")));
    entries[i] = entry;
  }
  return entries;
}

}  // namespace

QTimeZone SampleWorldDates::zone() { return QTimeZone(QByteArrayLiteral("Asia/Shanghai")); }

void SampleWorldDates::dateTo(SampleData& data, const QDateTime& now) {
  QJsonObject settings = data.value(QStringLiteral("settings")).toObject();
  if (!settings.value("now").isDouble() || !now.isValid()) return;
  const QDate writtenFor = sampleTime(settings.value("now").toInteger()).date();
  const qint64 byMs = writtenFor.daysTo(now.toTimeZone(zone()).date()) * kDayMs;
  settings["now"] = now.toMSecsSinceEpoch();
  data.setValue(QStringLiteral("settings"), settings);
  if (byMs == 0) return;
  for (const QString& name : data.names()) {
    if (name != QLatin1String("settings")) data.setValue(name, moved(data.value(name), byMs));
  }
  if (data.contains(QStringLiteral("travel")))
    data.setValue(QStringLiteral("travel"), redatedItinerary(data.value(QStringLiteral("travel"))));
}
