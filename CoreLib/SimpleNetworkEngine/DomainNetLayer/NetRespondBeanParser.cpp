#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

#include <QJsonArray>
#include <typeinfo>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/JsonPullReader.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/GetServerResponseDataValidityData.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseDataToNSDictionary.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseRawEntityDataUnpack.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerResponseDataValidityTest.h"

namespace {

ErrorBean answerError(qint64 code, const char* text) {
  return ErrorBean::errorBeanWithErrorCode(code, QString::fromUtf8(text));
}

template <class Expected, class Strategy>
bool is(const std::shared_ptr<Strategy>& strategy) {
  return strategy && typeid(*strategy) == typeid(Expected);
}

// The streamed reading stands for the engine's own unpacking, JSON, envelope test and data getter
// together; with any of them replaced (a test, another server) the answer goes the document's way.
bool answerStepsAreTheEngines(const EngineHelperSingleton& engineHelper) {
  return is<NetResponseRawEntityDataUnpack>(engineHelper.netResponseRawEntityDataUnpackFunction()) &&
         is<NetResponseDataToNSDictionary>(engineHelper.netResponseDataToNSDictionaryFunction()) &&
         is<ServerResponseDataValidityTest>(engineHelper.serverResponseDataValidityTestFunction()) &&
         is<GetServerResponseDataValidityData>(engineHelper.getServerResponseDataValidityDataFunction());
}

// A value of that kind standing in for the one read (the data's shape test looks at kinds only).
QJsonValue valueOfKind(JsonPullReader::Kind kind) {
  switch (kind) {
    case JsonPullReader::Kind::Object: return QJsonObject();
    case JsonPullReader::Kind::Array: return QJsonArray();
    case JsonPullReader::Kind::String: return QString(u""_qs);
    case JsonPullReader::Kind::Number: return 0;
    case JsonPullReader::Kind::Boolean: return false;
    case JsonPullReader::Kind::Null: return QJsonValue::Null;
    case JsonPullReader::Kind::Invalid: break;
  }
  return QJsonValue::Undefined;
}

struct StreamedAnswer {
  // The envelope's status and msg as read; its data when that is no object, else the data's members
  // with a value of their kind each (what the envelope test, the data getter and the shape test read).
  QJsonObject envelope;
  // Filled from the data object as it was read; null without a response class or an object.
  std::shared_ptr<DeclaredObject> bean;
};

// The answer read from its bytes in one pass, the response bean filled on the way; nothing when the
// reader gives up, for the document reader to decide.
std::optional<StreamedAnswer> streamedAnswer(const QByteArray& text, const ClassInfo* respondClass) {
  StreamedAnswer answer;
  JsonPullReader reader(text);
  QJsonObject dataOutline;
  if (!reader.beginObject()) return std::nullopt;
  bool seen[3] = {};
  QByteArrayView key;
  while (reader.nextKey(key)) {
    if (reader.keyHasEscapes()) return std::nullopt;
    const int which = key == "status" ? 0 : key == "msg" ? 1 : key == "data" ? 2 : -1;
    if (which < 0) {
      reader.skipValue();
      continue;
    }
    if (seen[which]) return std::nullopt;
    seen[which] = true;
    if (which == 2 && reader.peek() == JsonPullReader::Kind::Object) {
      // The data's own members, not those of any other object of the envelope.
      reader.watchMembersAt(2, [&dataOutline](QByteArrayView key, JsonPullReader::Kind kind) {
        dataOutline.insert(QString::fromUtf8(key), valueOfKind(kind));
      });
      if (respondClass) {
        answer.bean = respondClass->create();
        answer.bean->initWithJsonReader(reader);
      } else {
        reader.skipValue();
      }
      reader.watchMembersAt(-1, nullptr);
      continue;
    }
    answer.envelope.insert(QString::fromLatin1(key), reader.readValue());
  }
  if (!reader.atEnd()) return std::nullopt;
  if (seen[2] && !answer.envelope.contains(u"data"_qs)) answer.envelope.insert(u"data"_qs, dataOutline);
  return answer;
}

}  // namespace

NetRespondBeanParser::Result NetRespondBeanParser::netRespondBeanWithAnswerBody(const IDomainBeanHelper& helper,
                                                                              const QByteArray& body) {
  return *answer(helper, body, Way::StreamedElseDocument);
}

NetRespondBeanParser::Result NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(
    const IDomainBeanHelper& helper, const QByteArray& body) {
  return *answer(helper, body, Way::DocumentOnly);
}

std::optional<NetRespondBeanParser::Result> NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(
    const IDomainBeanHelper& helper, const QByteArray& body) {
  if (!answerStepsAreTheEngines(EngineHelperSingleton::sharedInstance())) return std::nullopt;
  return answer(helper, body, Way::StreamedOnly);
}

std::optional<NetRespondBeanParser::Result> NetRespondBeanParser::answer(const IDomainBeanHelper& helper,
                                                                         const QByteArray& body, Way way) {
  const EngineHelperSingleton& engineHelper = EngineHelperSingleton::sharedInstance();
  Result result;
  if (body.isEmpty()) {
    result.error = answerError(ErrorCodeEnumNoResponseData, ErrorMessages::kNoResponseData);
    return result;
  }
  const QByteArray text = engineHelper.netResponseRawEntityDataUnpackFunction()->unpackNetResponseRawEntityDataToUTF8String(body);
  if (text.isEmpty()) {
    result.error = answerError(ErrorCodeEnumUnpackFailed, ErrorMessages::kUnpackFailed);
    return result;
  }
  // From here on a refusal carries the answer's text for the error report.
  auto refuse = [&](ErrorBean error) {
    result.error = std::move(error);
    result.text = QString::fromUtf8(text);
    result.netRespondBean = nullptr;
    return result;
  };
  // An operation whose response class does not exist succeeds with no response bean.
  const ClassInfo* respondClass = ClassInfo::classNamed(helper.netRespondBeanClass());
  const bool buildsBean = respondClass && respondClass->canCreate();
  const std::optional<StreamedAnswer> streamed =
      way != Way::DocumentOnly && answerStepsAreTheEngines(engineHelper)
          ? streamedAnswer(text, buildsBean ? respondClass : nullptr)
          : std::nullopt;
  if (!streamed && way == Way::StreamedOnly) return std::nullopt;
  const auto envelope =
      streamed ? std::optional(streamed->envelope) : engineHelper.netResponseDataToNSDictionaryFunction()->netResponseDataToNSDictionary(text);
  if (!envelope) return refuse(answerError(ErrorCodeEnumNotDictionary, ErrorMessages::kNotDictionary));
  ErrorBean error;
  if (!engineHelper.serverResponseDataValidityTestFunction()->isServerResponseDataValid(*envelope, &error)) {
    return refuse(error);
  }
  const QJsonValue data = engineHelper.getServerResponseDataValidityDataFunction()->serverResponseDataValidityData(*envelope);
  if (buildsBean) {
    // A response bean is built from an object only; null, a list or a bare value is no answer.
    if (!data.isObject()) return refuse(answerError(ErrorCodeEnumNoData, ErrorMessages::kNoData));
    if (const QString key = helper.misshapenDataKey(data.toObject()); !key.isEmpty()) {
      return refuse(ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumNoData, QString::fromUtf8(ErrorMessages::kMisshapenData).arg(key)));
    }
    result.netRespondBean = std::dynamic_pointer_cast<BaseModel>(
        streamed ? streamed->bean : respondClass->createWithDictionary(data.toObject()));
  }
  if (!helper.isNetRespondBeanValidity(result.netRespondBean, &error)) return refuse(error);
  return result;
}
