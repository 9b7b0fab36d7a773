#pragma once

// How each C++ type of a declared field is filled from JSON, archived, shown and sent. A member of a
// type without traits does not compile as a field. Supported: QString and CompactText; integers and
// enumerations; bool; double and float; std::shared_ptr<M> of a declared class M; QList<T> and
// QMap<QString or integer, T> of any supported T; QJsonValue or QVariant for "any value" fields;
// values with encodeWithCoder/initWithCoder.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <type_traits>

#include "CoreLib/Models/Base/ArchiveReader.h"
#include "CoreLib/Models/Base/ArchiveWriter.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/CompactText.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/Base/JsonPullReader.h"
#include "CoreLib/Models/Base/JsonValueReading.h"

// Each specialisation offers:
//   static bool fromJson(const QJsonValue&, T& out)   false: the value cannot serve, `out` untouched
//   static bool fromReader(JsonPullReader&, T& out)   optional: the same from the reader's next value,
//                                                      which it reads or skips (FieldReading::fromReader)
//   static void write(ArchiveWriter&, const T&)
//   static ArchiveRead read(ArchiveReader&, T& out)     `out` untouched unless Done
//   static QString describe(const T&)
//   static bool isEmpty(const T&)
//   static QVariant param(const T&)                    invalid when the value is not sendable
template <class T, class Enable = void>
struct FieldTraits;

// A field's value from a pull reader: the traits' own reading, or fromJson on the value QJsonDocument
// would hold there (types seldom in answers: "any value" fields, maps).
namespace FieldReading {
template <class T>
bool fromReader(JsonPullReader& reader, T& out) {
  if constexpr (requires { FieldTraits<T>::fromReader(reader, out); }) {
    return FieldTraits<T>::fromReader(reader, out);
  } else {
    return FieldTraits<T>::fromJson(reader.readValue(), out);
  }
}
}  // namespace FieldReading

namespace FieldDescription {
// "(\n    a,\n    b\n)" like the platform's array description.
QString list(const QStringList& items);
// "{\n    k = v;\n}" like the platform's dictionary description.
QString map(const QList<std::pair<QString, QString>>& entries);
QString real(double value);
QString json(const QJsonValue& value);
// An object's own description, guarded against endless nesting.
QString object(const DeclaredObject* object);
}  // namespace FieldDescription

template <>
struct FieldTraits<QString> {
  static bool fromJson(const QJsonValue& value, QString& out) { return JsonValueReading::toText(value, out); }
  static bool fromReader(JsonPullReader& reader, QString& out) {
    if (reader.peek() == JsonPullReader::Kind::String) return reader.readString(out);
    return fromJson(reader.readScalar(), out);
  }
  static void write(ArchiveWriter& writer, const QString& value) { writer.writeString(value); }
  static ArchiveRead read(ArchiveReader& reader, QString& out) { return reader.readText(out); }
  static QString describe(const QString& value) { return value.isNull() ? QStringLiteral("(null)") : value; }
  static bool isEmpty(const QString& value) { return value.isEmpty(); }
  static QVariant param(const QString& value) { return value; }
};

// Read, archived and shown as the text it holds: the JSON and the archive are those of a QString field.
template <>
struct FieldTraits<CompactText> {
  static bool fromJson(const QJsonValue& value, CompactText& out) {
    QString text;
    if (!FieldTraits<QString>::fromJson(value, text)) return false;
    out = CompactText(text);
    return true;
  }
  static bool fromReader(JsonPullReader& reader, CompactText& out) {
    if (reader.peek() == JsonPullReader::Kind::String) return reader.readCompactText(out);
    return fromJson(reader.readScalar(), out);
  }
  static void write(ArchiveWriter& writer, const CompactText& value) { writer.writeString(value.toString()); }
  static ArchiveRead read(ArchiveReader& reader, CompactText& out) { return reader.readCompactText(out); }
  static QString describe(const CompactText& value) { return FieldTraits<QString>::describe(value.toString()); }
  static bool isEmpty(const CompactText& value) { return value.isEmpty(); }
  static QVariant param(const CompactText& value) { return value.toString(); }
};

template <>
struct FieldTraits<bool> {
  static bool fromJson(const QJsonValue& value, bool& out) { return JsonValueReading::toBoolean(value, out); }
  static bool fromReader(JsonPullReader& reader, bool& out) { return fromJson(reader.readScalar(), out); }
  static void write(ArchiveWriter& writer, bool value) { writer.writeBool(value); }
  static ArchiveRead read(ArchiveReader& reader, bool& out) { return reader.readBoolean(out); }
  static QString describe(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
  static bool isEmpty(bool value) { return !value; }
  static QVariant param(bool value) { return value; }
};

// Integers of every width and the app's enumerations (all of them plain enums with an integer type).
template <class T>
struct FieldTraits<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
  static bool fromJson(const QJsonValue& value, T& out) {
    qint64 number;
    if (!JsonValueReading::toInteger(value, number)) return false;
    out = static_cast<T>(number);
    return true;
  }
  static bool fromReader(JsonPullReader& reader, T& out) { return fromJson(reader.readScalar(), out); }
  static void write(ArchiveWriter& writer, T value) { writer.writeInt(static_cast<qint64>(value)); }
  static ArchiveRead read(ArchiveReader& reader, T& out) {
    qint64 number;
    const ArchiveRead result = reader.readInteger(number);
    if (result == ArchiveRead::Done) out = static_cast<T>(number);
    return result;
  }
  static QString describe(T value) { return QString::number(static_cast<qint64>(value)); }
  static bool isEmpty(T value) { return static_cast<qint64>(value) == 0; }
  static QVariant param(T value) { return QVariant::fromValue<qint64>(static_cast<qint64>(value)); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool fromJson(const QJsonValue& value, T& out) {
    double number;
    if (!JsonValueReading::toReal(value, number)) return false;
    out = static_cast<T>(number);
    return true;
  }
  static bool fromReader(JsonPullReader& reader, T& out) { return fromJson(reader.readScalar(), out); }
  static void write(ArchiveWriter& writer, T value) { writer.writeDouble(static_cast<double>(value)); }
  static ArchiveRead read(ArchiveReader& reader, T& out) {
    double number;
    const ArchiveRead result = reader.readReal(number);
    if (result == ArchiveRead::Done) out = static_cast<T>(number);
    return result;
  }
  static QString describe(T value) { return FieldDescription::real(static_cast<double>(value)); }
  static bool isEmpty(T value) { return value == 0; }
  static QVariant param(T value) { return static_cast<double>(value); }
};

// "Any value" fields keep the JSON value as it came (null counts as absent).
template <>
struct FieldTraits<QJsonValue> {
  static bool fromJson(const QJsonValue& value, QJsonValue& out) {
    if (value.isNull() || value.isUndefined()) return false;
    out = value;
    return true;
  }
  static void write(ArchiveWriter& writer, const QJsonValue& value) { writer.writeJson(value); }
  static ArchiveRead read(ArchiveReader& reader, QJsonValue& out) { return reader.readJson(out); }
  static QString describe(const QJsonValue& value) { return FieldDescription::json(value); }
  static bool isEmpty(const QJsonValue& value) { return value.isNull() || value.isUndefined(); }
  static QVariant param(const QJsonValue& value) { return value.toVariant(); }
};

// "Any value" as a QVariant: the JSON value's variant (objects become QVariantMap, arrays QVariantList).
template <>
struct FieldTraits<QVariant> {
  static bool fromJson(const QJsonValue& value, QVariant& out) {
    if (value.isNull() || value.isUndefined()) return false;
    out = value.toVariant();
    return true;
  }
  static void write(ArchiveWriter& writer, const QVariant& value) { writer.writeJson(QJsonValue::fromVariant(value)); }
  static ArchiveRead read(ArchiveReader& reader, QVariant& out) {
    QJsonValue value;
    const ArchiveRead result = reader.readJson(value);
    if (result == ArchiveRead::Done) out = value.toVariant();
    return result;
  }
  static QString describe(const QVariant& value) { return FieldDescription::json(QJsonValue::fromVariant(value)); }
  static bool isEmpty(const QVariant& value) { return !value.isValid() || value.isNull(); }
  static QVariant param(const QVariant& value) { return value; }
};

// A nested model: a JSON object becomes a new M filled from it; archives keep its class.
template <class M>
struct FieldTraits<std::shared_ptr<M>, std::enable_if_t<std::is_base_of_v<DeclaredObject, M>>> {
  static bool fromJson(const QJsonValue& value, std::shared_ptr<M>& out) {
    if constexpr (std::is_default_constructible_v<M> && !std::is_abstract_v<M>) {
      if (!value.isObject()) return false;
      out = makeModel<M>(value.toObject());
      return true;
    } else {
      return false;
    }
  }
  static bool fromReader(JsonPullReader& reader, std::shared_ptr<M>& out) {
    if constexpr (std::is_default_constructible_v<M> && !std::is_abstract_v<M>) {
      if (reader.peek() == JsonPullReader::Kind::Object) {
        auto model = std::make_shared<M>();
        model->initWithJsonReader(reader);
        out = std::move(model);
        return true;
      }
    }
    reader.skipValue();
    return false;
  }
  static void write(ArchiveWriter& writer, const std::shared_ptr<M>& value) { writer.writeObject(value.get()); }
  static ArchiveRead read(ArchiveReader& reader, std::shared_ptr<M>& out) {
    std::shared_ptr<DeclaredObject> object;
    const ArchiveRead result = reader.readObject(object);
    if (result != ArchiveRead::Done) return result;
    if (!object->isKindOfClass(M::staticClassInfo())) return ArchiveRead::Skipped;
    out = std::static_pointer_cast<M>(std::move(object));
    return ArchiveRead::Done;
  }
  static QString describe(const std::shared_ptr<M>& value) { return FieldDescription::object(value.get()); }
  static bool isEmpty(const std::shared_ptr<M>& value) { return !value; }
  static QVariant param(const std::shared_ptr<M>&) { return {}; }
};

// A list: a JSON array whose usable elements are kept in order; unusable ones are dropped.
template <class E>
struct FieldTraits<QList<E>> {
  static bool fromJson(const QJsonValue& value, QList<E>& out) {
    if (!value.isArray()) return false;
    const QJsonArray array = value.toArray();
    QList<E> list;
    list.reserve(array.size());
    for (const QJsonValue& element : array) {
      E item{};
      if (FieldTraits<E>::fromJson(element, item)) list.append(std::move(item));
    }
    out = std::move(list);
    return true;
  }
  static bool fromReader(JsonPullReader& reader, QList<E>& out) {
    if (reader.peek() != JsonPullReader::Kind::Array) {
      reader.skipValue();
      return false;
    }
    QList<E> list;
    reader.beginArray();
    while (reader.nextElement()) {
      E item{};
      if (FieldReading::fromReader(reader, item)) list.append(std::move(item));
    }
    out = std::move(list);
    return true;
  }
  static void write(ArchiveWriter& writer, const QList<E>& value) {
    if constexpr (std::is_same_v<E, QString>) return writer.writeTextList(value);
    writer.beginList(value.size());
    for (const E& item : value) FieldTraits<E>::write(writer, item);
  }
  static ArchiveRead read(ArchiveReader& reader, QList<E>& out) {
    if constexpr (std::is_same_v<E, QString>) return reader.readTextList(out);
    qsizetype count;
    const ArchiveRead begun = reader.beginList(count);
    if (begun != ArchiveRead::Done) return begun;
    QList<E> list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
      E item{};
      const ArchiveRead result = FieldTraits<E>::read(reader, item);
      if (result == ArchiveRead::Damaged) return result;
      if (result == ArchiveRead::Done) list.append(std::move(item));
    }
    reader.endContainer();
    out = std::move(list);
    return ArchiveRead::Done;
  }
  static QString describe(const QList<E>& value) {
    QStringList items;
    items.reserve(value.size());
    for (const E& item : value) items.append(FieldTraits<E>::describe(item));
    return FieldDescription::list(items);
  }
  static bool isEmpty(const QList<E>& value) { return value.isEmpty(); }
  static QVariant param(const QList<E>& value) {
    QStringList parts;
    parts.reserve(value.size());
    for (const E& item : value) {
      const QVariant part = FieldTraits<E>::param(item);
      if (!part.isValid()) return {};
      parts.append(part.toString());
    }
    return parts.join(QLatin1Char(','));
  }
};

// A map with text or integer keys: from a JSON object (integer keys read from the member names).
template <class K, class V>
struct FieldTraits<QMap<K, V>> {
  static bool fromJson(const QJsonValue& value, QMap<K, V>& out) {
    if (!value.isObject()) return false;
    const QJsonObject object = value.toObject();
    QMap<K, V> map;
    for (auto it = object.begin(); it != object.end(); ++it) {
      K key{};
      V item{};
      if (FieldTraits<K>::fromJson(QJsonValue(it.key()), key) && FieldTraits<V>::fromJson(it.value(), item)) {
        map.insert(key, std::move(item));
      }
    }
    out = std::move(map);
    return true;
  }
  static void write(ArchiveWriter& writer, const QMap<K, V>& value) {
    writer.beginMap(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) {
      FieldTraits<K>::write(writer, it.key());
      FieldTraits<V>::write(writer, it.value());
    }
  }
  static ArchiveRead read(ArchiveReader& reader, QMap<K, V>& out) {
    qsizetype count;
    const ArchiveRead begun = reader.beginMap(count);
    if (begun != ArchiveRead::Done) return begun;
    QMap<K, V> map;
    for (qsizetype i = 0; i < count; ++i) {
      K key{};
      V item{};
      const ArchiveRead keyResult = FieldTraits<K>::read(reader, key);
      if (keyResult == ArchiveRead::Damaged) return keyResult;
      const ArchiveRead itemResult = FieldTraits<V>::read(reader, item);
      if (itemResult == ArchiveRead::Damaged) return itemResult;
      if (keyResult == ArchiveRead::Done && itemResult == ArchiveRead::Done) map.insert(key, std::move(item));
    }
    reader.endContainer();
    out = std::move(map);
    return ArchiveRead::Done;
  }
  static QString describe(const QMap<K, V>& value) {
    QList<std::pair<QString, QString>> entries;
    for (auto it = value.begin(); it != value.end(); ++it) {
      entries.append({FieldTraits<K>::describe(it.key()), FieldTraits<V>::describe(it.value())});
    }
    return FieldDescription::map(entries);
  }
  static bool isEmpty(const QMap<K, V>& value) { return value.isEmpty(); }
  static QVariant param(const QMap<K, V>&) { return {}; }
};

// Values that archive themselves (ErrorBean): never filled from JSON.
template <class T>
struct FieldTraits<T, std::enable_if_t<requires(const T& value, T& out, ArchiveWriter& writer, ArchiveReader& reader) {
                        value.encodeWithCoder(writer);
                        { T::initWithCoder(reader, out) } -> std::same_as<bool>;
                        value.description();
                      }>> {
  static bool fromJson(const QJsonValue&, T&) { return false; }
  static bool fromReader(JsonPullReader& reader, T&) {
    reader.skipValue();
    return false;
  }
  static void write(ArchiveWriter& writer, const T& value) { value.encodeWithCoder(writer); }
  static ArchiveRead read(ArchiveReader& reader, T& out) {
    return T::initWithCoder(reader, out) ? ArchiveRead::Done : ArchiveRead::Damaged;
  }
  static QString describe(const T& value) { return value.description(); }
  static bool isEmpty(const T&) { return false; }
  static QVariant param(const T&) { return {}; }
};
