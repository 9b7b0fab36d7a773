#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"

namespace {
ErrorBean answerError(qint64 code, const char* text) {
  return ErrorBean::errorBeanWithErrorCode(code, QString::fromUtf8(text));
}
}  // namespace

NetRespondBeanParser::Result NetRespondBeanParser::netRespondBeanWithAnswerBody(const IDomainBeanHelper& helper,
                                                                              const QByteArray& body) {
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
  const auto envelope = engineHelper.netResponseDataToNSDictionaryFunction()->netResponseDataToNSDictionary(text);
  if (!envelope) return refuse(answerError(ErrorCodeEnumNotDictionary, ErrorMessages::kNotDictionary));
  ErrorBean error;
  if (!engineHelper.serverResponseDataValidityTestFunction()->isServerResponseDataValid(*envelope, &error)) {
    return refuse(error);
  }
  const QJsonValue data = engineHelper.getServerResponseDataValidityDataFunction()->serverResponseDataValidityData(*envelope);
  // An operation whose response class does not exist succeeds with no response bean.
  const ClassInfo* respondClass = ClassInfo::classNamed(helper.netRespondBeanClass());
  if (respondClass && respondClass->canCreate()) {
    // A response bean is built from an object only; null, a list or a bare value is no answer.
    if (!data.isObject()) return refuse(answerError(ErrorCodeEnumNoData, ErrorMessages::kNoData));
    if (const QString key = helper.misshapenDataKey(data.toObject()); !key.isEmpty()) {
      return refuse(ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumNoData, QString::fromUtf8(ErrorMessages::kMisshapenData).arg(key)));
    }
    result.netRespondBean = std::dynamic_pointer_cast<BaseModel>(respondClass->createWithDictionary(data.toObject()));
  }
  if (!helper.isNetRespondBeanValidity(result.netRespondBean, &error)) return refuse(error);
  return result;
}
