#pragma once

#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;

// Canned answers instead of the server, two seconds after the request. Off in the product; a
// developer or a test switches it on and gives the source of canned response beans.
class DomainBeanStub {
 public:
  using StubSource = std::function<std::shared_ptr<BaseModel>(const NetRequestBeanPtr& netRequestBean)>;

  static bool isUseStub();
  static void setUseStub(bool useStub);
  // The canned response for a request; nullptr when there is none.
  static std::shared_ptr<BaseModel> netRespondBeanStubByNetRequestBean(const NetRequestBeanPtr& netRequestBean);
  static void setStubSource(StubSource source);
  static StubSource stubSource();
};
