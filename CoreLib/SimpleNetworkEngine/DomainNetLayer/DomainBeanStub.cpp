/*
 * Holds the stub switch and the source of canned answers as two independent function-local
 * statics; neither is locked.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanStub.h"

namespace {
bool& useStub() {
  static bool value = false;
  return value;
}
DomainBeanStub::StubSource& currentStubSource() {
  static DomainBeanStub::StubSource source;
  return source;
}
}  // namespace

bool DomainBeanStub::isUseStub() { return useStub(); }

void DomainBeanStub::setUseStub(bool value) { useStub() = value; }

std::shared_ptr<BaseModel> DomainBeanStub::netRespondBeanStubByNetRequestBean(const NetRequestBeanPtr& netRequestBean) {
  // Calling an empty std::function throws, so an unset source is tested first. The switch is not
  // consulted here.
  return currentStubSource() ? currentStubSource()(netRequestBean) : nullptr;
}

void DomainBeanStub::setStubSource(StubSource source) { currentStubSource() = std::move(source); }

DomainBeanStub::StubSource DomainBeanStub::stubSource() { return currentStubSource(); }
