// An operation's own answer test and completion step: the test first; only an answer that passed is
// completed and reaches the side effects, before the caller hears of it.

#include "EngineTestFixture.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"

// Registers an operation with its own answer check and completion step and pins down when the
// engine runs them. The registration happens once, at static initialisation, and its two steps
// write to g_events, which the fixture points at its own events list for the length of a test. One
// list therefore shows the steps, the cache and the caller's blocks in their true order, first for
// a refused answer and then for an accepted one.
class CheckedNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(CheckedNetRequestBean)
 public:
  CheckedNetRequestBean() = default;
};
DEFINE_DECLARED_CLASS(CheckedNetRequestBean, DeclaredObject)

namespace {

// Where the operation's steps write, next to the fixture's block events.
QStringList* g_events = nullptr;

// The bool exists so that its initialiser runs the registration before the tests start; SetUp
// asserts it.
const bool declaredCheckedNetRequestBean = [] {
  DomainBeanRegistry::registerOperation(
      {.prefix = "Checked",
       .path = "checked",
       .httpMethod = "POST",
       .netRespondBeanClassName = "ProbeNetRespondBean",
       .isNetRespondBeanValidity =
           [](const std::shared_ptr<BaseModel>& bean, ErrorBean* errorOUT) {
             // The registration outlives each test, so the step has to cope with g_events being
             // null between tests.
             if (g_events) g_events->append("check");
             // A null bean or one of another class casts to null and is refused just like a count
             // of 0.
             const auto probe = std::dynamic_pointer_cast<ProbeNetRespondBean>(bean);
             if (probe && probe->count_ > 0) return true;
             if (errorOUT) *errorOUT = ErrorBean::errorBeanWithErrorCode(2005, "no count");
             return false;
           },
       .netRespondBeanComplement =
           [](const NetRequestBeanPtr&, const std::shared_ptr<BaseModel>&) {
             if (g_events) g_events->append("complement");
           }});
  return true;
}();

class EngineAnswerCheck : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(declaredCheckedNetRequestBean);
    EngineTest::SetUp();
    g_events = &events;
  }
  void TearDown() override {
    // Cleared while events still exists; the fixture object is destroyed after TearDown and the
    // pointer would dangle.
    g_events = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(EngineAnswerCheck, ARefusedAnswerReachesNoSideEffectAndAnAcceptedOneIsCompletedBeforeTheCache) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"count":0}})"));
  request(std::make_shared<CheckedNetRequestBean>());
  scheduler.advance(0);
  // A count of 0 fails the check, so neither "complement" nor "cache" appears and the check's own
  // error, 2005, reaches the caller.
  EXPECT_EQ(events, QStringList({"begin", "check", "failed", "end"}));
  ASSERT_TRUE(receivedError);
  EXPECT_EQ(receivedError->errorCode(), 2005);
  EXPECT_EQ(received, nullptr);

  events.clear();
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"count":3}})"));
  request(std::make_shared<CheckedNetRequestBean>());
  scheduler.advance(0);
  EXPECT_EQ(events, QStringList({"begin", "check", "complement", "cache", "succeeded", "end"}));
}

}  // namespace
