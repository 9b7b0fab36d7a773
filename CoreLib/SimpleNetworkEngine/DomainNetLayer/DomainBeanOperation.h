#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;
class ErrorBean;
class IParseNetRequestDomainBeanToDataDictionary;

// One server operation, declared once. Its request bean's class is prefix + "NetRequestBean"; the
// engine finds this declaration by that name (DomainBeanRegistry). Only prefix, path and method
// are required; everything else has the usual default.
struct DomainBeanOperation {
  // "PostsList" for PostsListNetRequestBean.
  QString prefix{};
  // The path on the server, appended to ServerBaseUrl after "/".
  QString path{};
  // "POST" or "PUT" (or "GET").
  QString httpMethod{};
  // Builds the operation's own parameters; none sends the public parameters alone.
  std::shared_ptr<const IParseNetRequestDomainBeanToDataDictionary> parseNetRequestDomainBeanToDataDictionary{};
  // The response bean's class; empty means prefix + "NetRespondBean".
  QString netRespondBeanClassName{};

  // Keys the answer's data must hold, each with its JSON type: data without one, or with another
  // type there, is refused as damaged (a list that is no list is not an empty list).
  QList<std::pair<QString, QJsonValue::Type>> dataShape{};

  // Rarely needed, for operations whose path or method depends on the bean.
  std::function<QString(const NetRequestBean&)> pathForNetRequestBean{};
  std::function<QString(const NetRequestBean&)> httpMethodForNetRequestBean{};
  // A test of the response bean beyond the envelope (for example a required user id); writes the
  // reason to errorOUT (when given) and answers false to refuse the answer.
  std::function<bool(const std::shared_ptr<BaseModel>& netRespondBean, ErrorBean* errorOUT)> isNetRespondBeanValidity{};
  // Completes the response from its request (for example copying the request's list kind).
  std::function<void(const NetRequestBeanPtr& netRequestBean, const std::shared_ptr<BaseModel>& netRespondBean)>
      netRespondBeanComplement{};
};
