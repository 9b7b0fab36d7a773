// Damaged and strange answers: whatever the server sends, the answer path ends in exactly one of a
// response bean or an error, and never crashes. Mutations are drawn from a fixed seed.

#include "EngineTestFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <random>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

namespace {

// The intact answer both tests start from. The compact form has no padding between tokens, so
// damage hits structure or content, not blank space.
QByteArray listAnswer() {
  QJsonArray list;
  for (int i = 0; i < 5; ++i) {
    list.append(QJsonObject{{"name", QString("item %1").arg(i)}, {"count", i}});
  }
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""},
                                   {"data", QJsonObject{{"isLastPage", true}, {"list", list}}}})
      .toJson(QJsonDocument::Compact);
}

// The result can be of the same kind as the value it replaces, for instance "text" in place of a
// name; nothing excludes that.
QJsonValue otherKind(std::mt19937& random) {
  switch (random() % 7) {
    case 0: return QJsonValue::Null;
    case 1: return QJsonArray{1, "x"};
    case 2: return QJsonObject{{"k", "v"}};
    case 3: return "text";
    // Far outside the range of qint64, so a count cannot hold it.
    case 4: return -1.5e300;
    case 5: return true;
    default: return "";
  }
}

// Replaces one value somewhere below `value` (chosen at random) with a value of another kind.
QJsonValue swapOneValue(const QJsonValue& value, std::mt19937& random) {
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    // One time in four the walk stops and replaces this whole object; otherwise it goes down into
    // one member. An empty object has nothing to go down into, and the modulo below would divide
    // by zero.
    if (object.isEmpty() || random() % 4 == 0) return otherKind(random);
    const QString key = object.keys().at(random() % object.size());
    object.insert(key, swapOneValue(object.value(key), random));
    return object;
  }
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    if (array.isEmpty() || random() % 4 == 0) return otherKind(random);
    const int at = random() % array.size();
    array.replace(at, swapOneValue(array.at(at), random));
    return array;
  }
  return otherKind(random);
}

QByteArray damageBytes(QByteArray bytes, std::mt19937& random) {
  // Pieces that upset a parser in different ways: 1e999 is too large for a double, \xff is never
  // valid UTF-8, and a stray quote or bracket shifts the structure.
  static const QByteArray tokens[] = {"null", "[]", "{}", "\"", ",", "1e999", "-", "\xff", "\\u0000", "}"};
  switch (random() % 3) {
    // The new length runs from 0 to the full size, so an empty body and an undamaged one both
    // occur.
    case 0: bytes.truncate(random() % (bytes.size() + 1)); break;
    // Needs at least one byte, because the index is taken modulo the size.
    case 1: bytes[random() % bytes.size()] = char(random() % 256); break;
    default: bytes.insert(random() % (bytes.size() + 1), tokens[random() % std::size(tokens)]); break;
  }
  return bytes;
}

class NetRespondBeanParserFuzz : public EngineTest {
 protected:
  NetRespondBeanParser::Result parse(const QByteArray& body) {
    return NetRespondBeanParser::netRespondBeanWithAnswerBody(helper, body);
  }
  // Built by hand because the fixture registers no "ProbeList" operation. It has no parameter
  // builder, as these tests only parse answers.
  DomainBeanHelper helper{DomainBeanOperation{.prefix = "ProbeList", .path = "probelist", .httpMethod = "POST"}};
};

TEST_F(NetRespondBeanParserFuzz, DamagedBytesEndInABeanOrAnError) {
  std::mt19937 random(20260312);
  const QByteArray answer = listAnswer();
  // Without this check a parser that refused everything would pass all the rounds below.
  ASSERT_TRUE(parse(answer).netRespondBean);
  for (int round = 0; round < 3000; ++round) {
    const QByteArray body = damageBytes(answer, random);
    const auto result = parse(body);
    // The two flags must differ: both true means a bean and an error together, both false means
    // neither.
    ASSERT_NE(result.error.has_value(), result.netRespondBean != nullptr) << body.toStdString();
  }
}

TEST_F(NetRespondBeanParserFuzz, FieldsOfTheWrongKindNeverRefuseTheAnswer) {
  std::mt19937 random(7);
  // Only data is damaged; the envelope is rebuilt around it with status 1, so no refusal can come
  // from there.
  const QJsonObject data = QJsonDocument::fromJson(listAnswer()).object().value("data").toObject();
  for (int round = 0; round < 1000; ++round) {
    QJsonValue damaged = swapOneValue(data, random);
    // A replacement by {"k":"v"} is still an object and goes on, so data with neither list nor
    // isLastPage must yield a bean too.
    if (!damaged.isObject()) continue;  // the data itself replaced: covered by the envelope table
    const QByteArray body =
        QJsonDocument(QJsonObject{{"status", 1}, {"data", damaged}}).toJson(QJsonDocument::Compact);
    const auto result = parse(body);
    ASSERT_TRUE(result.netRespondBean) << body.toStdString();
    ASSERT_FALSE(result.error);
  }
}

}  // namespace
