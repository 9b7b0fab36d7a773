/*
 * Supplies what the engine tests share: the field declarations of their beans, the operations
 * those beans belong to, a cache hook that logs, and the set-up of one test. The operations enter
 * the static registry once, while SetUp installs the seams anew for each test. A bean sent through
 * request() reports to blocks that write to the same event list as the cache hook, so a single
 * list shows the order in which hook and blocks ran.
 */
#include "EngineTestFixture.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IParseNetRequestDomainBeanToDataDictionary.h"

DEFINE_DECLARED_CLASS(ProbeNetRequestBean, DeclaredObject, field("topicId", &ProbeNetRequestBean::topicId_),
                      field("deviceType", &ProbeNetRequestBean::deviceType_))
DEFINE_DECLARED_CLASS(BareNetRequestBean, DeclaredObject)
DEFINE_DECLARED_CLASS(NoPathNetRequestBean, DeclaredObject)
DEFINE_DECLARED_CLASS(UnknownNetRequestBean, DeclaredObject)
DEFINE_DECLARED_CLASS(ProbeRequest, DeclaredObject)
DEFINE_DECLARED_CLASS(ProbeNetRespondBean, BaseModel, field("name", &ProbeNetRespondBean::name_),
                      field("count", &ProbeNetRespondBean::count_))
DEFINE_DECLARED_CLASS(ProbeListNetRespondBean, ListNetRespondBean, itemClass<ProbeNetRespondBean>())

namespace {

// Sends topicId, and deviceType when the bean has one (it must win over the public value);
// refuses a bean without topicId the way the catalogue's builders do.
class ProbeParseDomainBeanToDD final : public IParseNetRequestDomainBeanToDataDictionary {
 public:
  // Returns the parameters, or nullopt for a refusal. The reason goes to errorOUT, which may be
  // null when the caller does not want it.
  std::optional<QVariantMap> parseNetRequestDomainBeanToDataDictionary(const DeclaredObject* bean,
                                                                       ErrorBean* errorOUT) const override {
    // The cast gives null both for a null bean and for a bean of another class, so the check below
    // covers both.
    const auto* probe = dynamic_cast<const ProbeNetRequestBean*>(bean);
    if (!probe || probe->topicId_.isEmpty()) {
      if (errorOUT) {
        *errorOUT = ErrorBean::errorBeanWithErrorCode(
            ErrorCodeEnumBadRequestBean, QString::fromUtf8(ErrorMessages::kMissingParameterPrefix) + "topicId");
      }
      return std::nullopt;
    }
    QVariantMap params{{"topicId", probe->topicId_}};
    // An empty deviceType is left out altogether, so only one that was set can compete with the
    // public value of that name.
    if (!probe->deviceType_.isEmpty()) params.insert("deviceType", probe->deviceType_);
    return params;
  }
};

// Initialising this constant runs the lambda once and so registers the operations before a test
// needs them; SetUp reads the value. A new test operation belongs here, and its prefix must match
// the bean's class name before "NetRequestBean".
const bool declaredEngineTestOperations = [] {
  DomainBeanRegistry::registerOperation({.prefix = "Probe",
                                         .path = "probe",
                                         .httpMethod = "POST",
                                         .parseNetRequestDomainBeanToDataDictionary =
                                             std::make_shared<ProbeParseDomainBeanToDD>()});
  DomainBeanRegistry::registerOperation({.prefix = "Bare", .path = "bare", .httpMethod = "PUT"});
  DomainBeanRegistry::registerOperation({.prefix = "NoPath", .path = "", .httpMethod = "POST"});
  return true;
}();

// Writes into the fixture's own members through plain pointers and owns none of them, so it must
// not be called once the fixture is gone.
class LoggingCache final : public INetRespondBeanCache {
 public:
  LoggingCache(QStringList* events, std::function<void()>* onCache, QString* sentForUserId,
               std::vector<quint64>* sentOrders, std::vector<NetRequestBeanPtr>* ended)
      : events_(events), onCache_(onCache), sentForUserId_(sentForUserId), sentOrders_(sentOrders), ended_(ended) {}
  void cacheNetRespondBean(const std::shared_ptr<BaseModel>&, const NetRequestBeanPtr&, const QString& sentForUserId,
                           quint64 sentOrder) override {
    events_->append("cache");
    *sentForUserId_ = sentForUserId;
    sentOrders_->push_back(sentOrder);
    // Comes last, so a test's callback already finds the log entry, the user and the sent order of
    // this answer.
    if (*onCache_) (*onCache_)();
  }
  // Leaves no entry in the event log, so expected event lists need not mention it; tests look at
  // endedRequests instead.
  void requestEnded(const NetRequestBeanPtr& netRequestBean) override { ended_->push_back(netRequestBean); }

 private:
  QStringList* events_;
  // Points to the fixture's function instead of copying it, so a test can set onCache after SetUp
  // and still be called.
  std::function<void()>* onCache_;
  QString* sentForUserId_;
  std::vector<quint64>* sentOrders_;
  std::vector<NetRequestBeanPtr>* ended_;
};

}  // namespace

void EngineTest::SetUp() {
  ASSERT_TRUE(declaredEngineTestOperations);
  // The transport and session are shared with the fixture, so answers queued or a user set later
  // in the test reach the engine as well.
  seams.useServerBaseUrl("http://127.0.0.1:9")
      .useTransport(netLayer)
      .useSession(session)
      .useDeviceFacts(std::make_shared<FixedDeviceFacts>())
      .useSideEffects(
          std::make_shared<LoggingCache>(&events, &onCache, &cachedSentForUserId, &cachedSentOrders, &endedRequests));
}

// Answers still on their way arrive while the test's seams are in place; the guard then puts the
// seams back.
void EngineTest::TearDown() { scheduler.runPending(); }

// The blocks capture the fixture, so the request must not outlive it. With several requests in one
// test, received and receivedError keep the latest result, while events collects the entries of
// them all.
NetRequestHandle EngineTest::request(const NetRequestBeanPtr& bean, int priority) {
  return engine().requestDomainBeanWithRequestDomainBean(
      bean, priority, [this] { events.append("begin"); },
      [this](const std::shared_ptr<BaseModel>& bean) {
        events.append("succeeded");
        received = bean;
      },
      [this](const ErrorBean& error) {
        events.append("failed");
        receivedError = error;
      },
      [this] { events.append("end"); });
}
