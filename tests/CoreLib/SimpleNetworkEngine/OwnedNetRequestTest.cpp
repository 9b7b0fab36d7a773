// Requests bound to an owner: the answer typed as the bean's Response, nothing after the owner is
// gone, and the transfer cancelled with it.

#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QStringList>

// A bean whose declaration is out of step with the Response it names: the engine builds a home page.
class MismatchedNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(MismatchedNetRequestBean)
 public:
  using Response = TopicDetailNetRespondBean;
  MismatchedNetRequestBean() = default;
};
DEFINE_DECLARED_CLASS(MismatchedNetRequestBean, DeclaredObject)

namespace {

// Initialising this constant is what registers the operation, so it happens before the tests run.
// The bean class named here differs from the Response declared above, and that is the mismatch
// under test.
const bool declaredMismatchedNetRequestBean = DomainBeanRegistry::registerOperation(
    {.prefix = "Mismatched", .path = "mismatched", .httpMethod = "POST", .netRespondBeanClassName = "HomepageNetRespondBean"});

constexpr const char* kTopicAnswer = R"({"status":1,"msg":"","data":{"topic":{"id":"t-9","name":"星遥的新歌"}}})";

struct Received {
  // Names of the blocks that ran, in order. An empty list proves that nothing at all was heard,
  // which the answer and error members alone could not show for "completed".
  QStringList events;
  std::shared_ptr<TopicDetailNetRespondBean> answer;
  std::optional<ErrorBean> error;
};

// The two owner-bound forms, sending the same bean; each records into `into`.
struct Form {
  const char* name;
  // The blocks keep a reference to `into`, so it has to outlive the request or at least anything
  // the request can still deliver.
  std::function<void(QObject* owner, std::shared_ptr<TopicDetailNetRequestBean> bean, Received& into)> send;
};

const Form kSignalForm{"signal", [](QObject* owner, auto bean, Received& into) {
                         OwnedNetRequest::signalFor(owner, std::move(bean))
                             .subscribe(
                                 [&into](const std::shared_ptr<TopicDetailNetRespondBean>& answer) {
                                   into.events << "next";
                                   into.answer = answer;
                                 },
                                 [&into](const ErrorBean& error) {
                                   into.events << "error";
                                   into.error = error;
                                 },
                                 [&into] { into.events << "completed"; });
                       }};
// This form has no counterpart to "completed", and its event names differ from the signal's. Tests
// that run both forms therefore check whether events is empty, not what it contains.
const Form kBlocksForm{"blocks", [](QObject* owner, auto bean, Received& into) {
                         OwnedNetRequest::request(
                             owner, std::move(bean),
                             [&into](const std::shared_ptr<TopicDetailNetRespondBean>& answer) {
                               into.events << "succeeded";
                               into.answer = answer;
                             },
                             [&into](const ErrorBean& error) {
                               into.events << "failed";
                               into.error = error;
                             });
                       }};

class OwnedRequest : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so netLayer already exists when it is handed to
  // the seams.
  OwnedRequest() { seams.useTransport(netLayer); }

  static std::shared_ptr<TopicDetailNetRequestBean> topicDetail() {
    return std::make_shared<TopicDetailNetRequestBean>("t-9");
  }

  // Declared first, so it is built before the transport and the seams and destroyed after them.
  // Time in these tests moves only through advance().
  ScopedVirtualScheduler scheduler;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

TEST_F(OwnedRequest, TheAnswerArrivesAsTheBeansResponseClass) {
  for (const Form& form : {kSignalForm, kBlocksForm}) {
    // The answer is queued before sending and is due after 50 units of virtual time, the same
    // amount the test advances below.
    netLayer->enqueueAnswer(ScriptedNetLayer::body(kTopicAnswer, 50));
    QObject owner;
    Received received;
    form.send(&owner, topicDetail(), received);
    scheduler.advance(50);
    // ASSERT, because the checks that follow go through this pointer and the topic inside it.
    ASSERT_TRUE(received.answer) << form.name;
    ASSERT_TRUE(received.answer->topic()) << form.name;
    EXPECT_EQ(received.answer->topic()->topicId(), "t-9") << form.name;
    EXPECT_EQ(received.answer->topic()->name(), "星遥的新歌") << form.name;
    EXPECT_FALSE(received.error) << form.name;
  }
}

TEST_F(OwnedRequest, AnOwnerDestroyedMidRequestHearsNothingAndTheTransferIsCancelled) {
  for (const Form& form : {kSignalForm, kBlocksForm}) {
    netLayer->enqueueAnswer(ScriptedNetLayer::body(kTopicAnswer, 100));
    auto owner = std::make_unique<QObject>();
    Received received;
    form.send(owner.get(), topicDetail(), received);
    // Keeps its own handle to the transfer, so its state can still be asked after the owner is
    // gone.
    const NetRequestHandle transfer = netLayer->handles().last();
    ASSERT_TRUE(transfer->isBusy()) << form.name;

    owner.reset();
    // Checked before time moves on: the transfer must be cancelled by the owner's destruction
    // itself, not when the answer falls due.
    EXPECT_TRUE(std::dynamic_pointer_cast<INetRequestIsCancelled>(transfer)->isCancelled()) << form.name;
    // Moves to the moment the answer would have arrived, so that a late delivery would show up in
    // events.
    scheduler.advance(100);
    EXPECT_TRUE(received.events.isEmpty()) << form.name << ": " << received.events.join(",").toStdString();
  }
}

TEST_F(OwnedRequest, AFinishedRequestLetsGoOfItsOwner) {
  // A long-lived owner (a tab's view model) must not collect a connection per finished request.
  struct Owner : QObject {
    // QObject::receivers is protected, so a subclass is needed to reach it. It counts the
    // connections to the owner's destroyed signal, the one by which a request can learn that its
    // owner is gone.
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject*))); }
  };
  struct Case {
    const Form* form;
    ScriptedNetLayer::Answer answer;
  };
  // Both forms with an answer and with an HTTP failure, since the connection has to go whichever
  // way a request ends.
  const Case cases[] = {{&kSignalForm, ScriptedNetLayer::body(kTopicAnswer, 10)},
                        {&kBlocksForm, ScriptedNetLayer::body(kTopicAnswer, 10)},
                        {&kSignalForm, ScriptedNetLayer::httpStatus(500, 10)},
                        {&kBlocksForm, ScriptedNetLayer::httpStatus(500, 10)}};
  for (const Case& c : cases) {
    netLayer->enqueueAnswer(c.answer);
    Owner owner;
    Received received;
    c.form->send(&owner, topicDetail(), received);
    // One connection while the request runs and none once it has finished. Without the first
    // check, a request that never watched its owner would pass the second.
    EXPECT_EQ(owner.destroyedReceivers(), 1) << c.form->name;
    scheduler.advance(10);
    EXPECT_FALSE(received.events.isEmpty()) << c.form->name;
    EXPECT_EQ(owner.destroyedReceivers(), 0) << c.form->name;
  }
}

TEST_F(OwnedRequest, FailuresReachTheOwnerAsErrorBeans) {
  struct Case {
    const char* name;
    ScriptedNetLayer::Answer answer;
    qint64 code;
  };
  // The expected code comes from a different place each time: the status inside the body, the
  // engine's own code for a body that is not a JSON object, and the HTTP status. No delay is
  // given, so advance(0) is enough to deliver them.
  const Case cases[] = {
      {"server refusal", ScriptedNetLayer::body(R"({"status":300008,"msg":"帖子已被删除"})"), 300008},
      {"not JSON", ScriptedNetLayer::body("<html>"), ErrorCodeEnumNotDictionary},
      {"HTTP error", ScriptedNetLayer::httpStatus(503), 503},
  };
  for (const Form& form : {kSignalForm, kBlocksForm}) {
    for (const Case& c : cases) {
      netLayer->enqueueAnswer(c.answer);
      QObject owner;
      Received received;
      form.send(&owner, topicDetail(), received);
      scheduler.advance(0);
      ASSERT_TRUE(received.error) << form.name << ", " << c.name;
      EXPECT_EQ(received.error->errorCode(), c.code) << form.name << ", " << c.name;
      EXPECT_FALSE(received.answer) << form.name << ", " << c.name;
    }
  }
}

TEST_F(OwnedRequest, AnAnswerOfAnotherClassIsAFailureNotANullAnswer) {
  // The names are taken from the class information, so the message check below follows a renamed
  // class.
  const QString answered = HomepageNetRespondBean::staticClassInfo().name();
  const QString named = TopicDetailNetRespondBean::staticClassInfo().name();
  QObject owner;
  QList<ErrorBean> errors;
  int answers = 0;
  // One answer for each of the two requests below. The envelope is accepted and the data is an
  // object, so the failure has to come from the class of the bean that was built.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})"));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})"));
  OwnedNetRequest::signalFor(&owner, std::make_shared<MismatchedNetRequestBean>())
      .subscribe([&answers](const auto&) { ++answers; }, [&errors](const ErrorBean& e) { errors << e; });
  OwnedNetRequest::request(
      &owner, std::make_shared<MismatchedNetRequestBean>(), [&answers](const auto&) { ++answers; },
      [&errors](const ErrorBean& e) { errors << e; });
  scheduler.advance(0);

  EXPECT_EQ(answers, 0);
  // One error from each form. With the answer count at 0, this shows that neither form passed the
  // wrong bean on as a null answer or stayed silent.
  ASSERT_EQ(errors.size(), 2);
  for (const ErrorBean& error : errors) {
    EXPECT_EQ(error.errorCode(), ErrorCodeEnumNoHelper);
    EXPECT_TRUE(error.errorMessage().contains(answered)) << error.errorMessage().toStdString();
    EXPECT_TRUE(error.errorMessage().contains(named)) << error.errorMessage().toStdString();
  }
}

TEST_F(OwnedRequest, AnOwnerAlreadyGoneSendsNothing) {
  for (const Form& form : {kSignalForm, kBlocksForm}) {
    Received received;
    // A null owner stands for one that was destroyed before the request was made.
    form.send(nullptr, topicDetail(), received);
    // Lets work already due run first, so a send that was merely put off would be seen below.
    scheduler.advance(0);
    EXPECT_TRUE(netLayer->sentRequests().isEmpty()) << form.name;
    EXPECT_TRUE(received.events.isEmpty()) << form.name;
  }
}

}  // namespace
