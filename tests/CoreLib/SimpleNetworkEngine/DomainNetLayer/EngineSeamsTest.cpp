// The seams guard: whatever a test puts in the engine's seams is gone when its guard ends, and each
// seam is back as it was found, not merely at its default.

#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "EngineTestFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>

namespace {

// Fakes that carry a marker text, so a seam reads back as the marker of what sits in it.
class MarkedSession final : public INetRequestSession {
 public:
  explicit MarkedSession(QString marker) : marker_(std::move(marker)) {}
  // The marker serves as the user id, which is what the session seam is read back by and what a
  // request sends as userId.
  std::optional<NetRequestSessionUser> latestLoginUser() const override { return NetRequestSessionUser{marker_, marker_, {}}; }

 private:
  QString marker_;
};

class MarkedDeviceFacts final : public INetRequestDeviceFacts {
 public:
  explicit MarkedDeviceFacts(QString marker) : marker_(std::move(marker)) {}
  QString sysVersion() const override { return {}; }
  // The one fact that carries the marker, because the device facts seam is observed through it.
  QString deviceId() const override { return marker_; }
  QString deviceModel() const override { return {}; }
  QString appVersionName() const override { return {}; }
  QString appVersionCode() const override { return {}; }

 private:
  QString marker_;
};

class MarkedListAnchors final : public IListAnchorProvider {
 public:
  explicit MarkedListAnchors(QString marker) : marker_(std::move(marker)) {}
  // Both overloads ignore the tags and return the marker, so the seam can be observed with any
  // arguments.
  QString listAnchorIdByTag(int, int) const override { return marker_; }
  QString listAnchorIdByTag(int, int, const QString&) const override { return marker_; }
  qint64 cachedItemCountByTag(int) const override { return 0; }

 private:
  QString marker_;
};

class MarkedServicesSession final : public ILoginSessionForServices {
 public:
  explicit MarkedServicesSession(QString marker) : marker_(std::move(marker)) {}
  // Reports a logged-in user, to go with the marker that loginUserId returns.
  bool isHasLoginUser() const override { return true; }
  QString loginUserId() const override { return marker_; }
  int userTypeEnum() const override { return 2; }
  void refreshLatestUserInfo() override {}

 private:
  QString marker_;
};

// Does nothing when called. The tests recognise it by its address, through MarkedObjects.
class MarkedSideEffects final : public INetRespondBeanCache {
 public:
  void cacheNetRespondBean(const std::shared_ptr<BaseModel>&, const NetRequestBeanPtr&, const QString&, quint64) override {}
  void requestEnded(const NetRequestBeanPtr&) override {}
};

// Objects without a text of their own (transports, side effects, canned answers) are told apart
// by the marker they were made for.
template <class T>
class MarkedObjects {
 public:
  // Keeps a reference of its own, so an object's address can't be taken by a later one while the
  // tests still compare addresses. Making a second object for the same marker replaces the first.
  std::shared_ptr<T> make(const QString& marker) {
    auto object = std::make_shared<T>();
    byMarker_.insert(marker, object);
    return object;
  }
  // Finds the object by address. A null pointer, such as a failed dynamic_cast gives, matches
  // nothing and returns the fallback text.
  QString markerOf(const T* object, const QString& otherwise) const {
    for (auto it = byMarker_.cbegin(); it != byMarker_.cend(); ++it)
      if (it.value().get() == object) return it.key();
    return otherwise;
  }

 private:
  QMap<QString, std::shared_ptr<T>> byMarker_;
};

EngineHelperSingleton& helper() { return EngineHelperSingleton::sharedInstance(); }

// One seam as a pair of functions over plain text: use installs a fake carrying the marker, and
// observe reads back whose fake is in place. The tests can then treat seams of quite different
// types alike.
struct Seam {
  const char* name;
  std::function<void(ScopedEngineSeams&, const QString& marker)> use;
  // What the engine and the services see in the seam now.
  std::function<QString()> observe;
};

class EngineSeamsTest : public ::testing::Test {
 protected:
  // Members of the fixture, so the fakes outlive the guards made inside a test.
  MarkedObjects<ScriptedNetLayer> transports;
  MarkedObjects<MarkedSideEffects> sideEffects;
  MarkedObjects<ProbeNetRespondBean> cannedAnswers;
  QString lastSender;

  // Builds the table of seams. Its functions capture this, so the table must not outlive the
  // fixture.
  std::vector<Seam> seams() {
    return {
        {"transport", [this](ScopedEngineSeams& s, const QString& m) { s.useTransport(transports.make(m)); },
         [this] {
           const auto netLayer = helper().netLayerInterfaceFunction();
           // The engine's own HTTP layer reads as "http". It isn't a ScriptedNetLayer, so the cast
           // below gives null and the fallback is used; a transport that is neither reads as "?".
           const bool http = netLayer.get() == &HttpEngineOfAFNetworkingSingleton::sharedInstance();
           return transports.markerOf(dynamic_cast<ScriptedNetLayer*>(netLayer.get()), http ? "http" : "?");
         }},
        {"session", [](ScopedEngineSeams& s, const QString& m) { s.useSession(std::make_shared<MarkedSession>(m)); },
         [] {
           const auto user = helper().latestLoginUser();
           return user ? user->userId : QString("nobody");
         }},
        {"device facts",
         [](ScopedEngineSeams& s, const QString& m) { s.useDeviceFacts(std::make_shared<MarkedDeviceFacts>(m)); },
         [] { return helper().deviceFacts()->deviceId(); }},
        {"side effects", [this](ScopedEngineSeams& s, const QString& m) { s.useSideEffects(sideEffects.make(m)); },
         [this] {
           // No side effects at all is a valid state and reads as "none", apart from "?" for an
           // unknown object.
           const auto cache = SimpleNetworkEngineSingleton::sharedInstance().netRespondBeanCache();
           return cache ? sideEffects.markerOf(dynamic_cast<MarkedSideEffects*>(cache.get()), "?") : QString("none");
         }},
        {"base address", [](ScopedEngineSeams& s, const QString& m) { s.useServerBaseUrl("http://" + m); },
         [] { return ServerBaseUrl().remove("http://"); }},
        {"canned answers",
         [this](ScopedEngineSeams& s, const QString& m) {
           // The answer is made once, when the seam is installed, so each call returns the same
           // object and it can be recognised by its address.
           s.useStub([answer = cannedAnswers.make(m)](const NetRequestBeanPtr&) { return answer; });
         },
         [this] {
           // With canned answers off there is nothing to ask, so this comes before the call. The
           // null request bean is fine for the fake above, which ignores its argument.
           if (!DomainBeanStub::isUseStub()) return QString("off");
           const auto answer = DomainBeanStub::netRespondBeanStubByNetRequestBean(nullptr);
           return cannedAnswers.markerOf(dynamic_cast<ProbeNetRespondBean*>(answer.get()), "?");
         }},
        {"list anchors",
         [](ScopedEngineSeams& s, const QString& m) { s.useListAnchors(std::make_shared<MarkedListAnchors>(m)); },
         [] { return ListAnchors::listAnchorIdByTag(0, 0); }},
        {"services session",
         [](ScopedEngineSeams& s, const QString& m) { s.useServicesSession(std::make_shared<MarkedServicesSession>(m)); },
         [] { return LoginSessionForServices::loginUserId(); }},
        {"request sender",
         [this](ScopedEngineSeams& s, const QString& m) {
           // Sends nothing; it leaves its marker in lastSender and returns an empty handle.
           s.useRequestSender([this, m](const NetRequestBeanPtr&, auto, auto) {
             lastSender = m;
             return NetRequestHandle();
           });
         },
         [this] {
           // With no sender set, requests go to the engine, so the observation returns here
           // instead of sending it a null bean.
           if (!ServiceRequestSender::currentSender()) return QString("engine");
           // Cleared first, so a marker left by an earlier observation can't pass for this one.
           lastSender.clear();
           ServiceRequestSender::send(nullptr, {}, {});
           return lastSender;
         }},
    };
  }
};

TEST_F(EngineSeamsTest, EachSeamIsInstalledAndPutBackAsItWasFound) {
  for (const Seam& seam : seams()) {
    SCOPED_TRACE(seam.name);
    // Read instead of assumed: the seam must return to whatever was there before the guards, which
    // need not be the default.
    const QString untouched = seam.observe();
    {
      ScopedEngineSeams outer;
      seam.use(outer, "outer");
      EXPECT_EQ(seam.observe(), "outer");
      {
        ScopedEngineSeams inner;
        EXPECT_EQ(seam.observe(), "outer") << "a guard changes nothing by being made";
        seam.use(inner, "inner");
        EXPECT_EQ(seam.observe(), "inner");
        // A second use within one guard. When the guard ends, the seam must go back to "outer",
        // the value before its first use, and not to "inner", the value this call replaced.
        seam.use(inner, "again");
        EXPECT_EQ(seam.observe(), "again");
      }
      EXPECT_EQ(seam.observe(), "outer") << "the inner guard must restore what the outer one set, not the default";
    }
    EXPECT_EQ(seam.observe(), untouched);
  }
}

TEST_F(EngineSeamsTest, AGuardLeavesEveryOtherSeamAlone) {
  const std::vector<Seam> all = seams();
  for (const Seam& changed : all) {
    SCOPED_TRACE(changed.name);
    QStringList before;
    // Taken before the guard changes anything, in the order of the table, so before[i] belongs to
    // all[i].
    for (const Seam& seam : all) before << seam.observe();
    // A new guard for each seam; it ends with the round, so the next one starts from restored
    // seams.
    ScopedEngineSeams guard;
    changed.use(guard, "changed");
    for (size_t i = 0; i < all.size(); ++i) {
      // Compares pointers, not text. That works because both names come from the same vector.
      if (all[i].name == changed.name) continue;
      EXPECT_EQ(all[i].observe(), before[qsizetype(i)]) << all[i].name;
    }
  }
}

// The engine itself, not just its accessors: a request made inside the guard goes through the
// guard's transport, with the guard's session and base address.
TEST_F(EngineSeamsTest, RequestsInsideTheGuardTakeItsSeams) {
  // Declared before the guard, so it is in place before the request and is destroyed after the
  // guard.
  ScopedVirtualScheduler clock;
  auto scripted = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  seams.useTransport(scripted)
      .useSession(std::make_shared<MarkedSession>("u42"))
      .useServerBaseUrl("http://127.0.0.1:9")
      .useSideEffects(nullptr);
  bool succeeded = false;
  SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      std::make_shared<ProbeNetRequestBean>("t1"), [&](const std::shared_ptr<BaseModel>&) { succeeded = true; }, {});
  // No answer has been scripted, so the request is still pending and can be looked at before it is
  // answered. The ASSERT protects the calls to front().
  ASSERT_EQ(scripted->sentRequests().size(), 1);
  EXPECT_EQ(scripted->sentRequests().front().urlString, "http://127.0.0.1:9/probe");
  EXPECT_EQ(scripted->sentRequests().front().httpParams.value("userId").toString(), "u42");
  // Answers the pending request; the caller's block is checked after the clock has been advanced
  // by 0 to run what is due.
  scripted->answerPending(ScriptedNetLayer::body(R"({"status":1,"data":{}})"));
  clock.advance(0);
  EXPECT_TRUE(succeeded);
}

}  // namespace
