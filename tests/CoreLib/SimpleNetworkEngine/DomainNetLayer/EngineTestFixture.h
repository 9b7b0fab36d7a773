#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestDeviceFacts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

// Request beans of the operations the engine tests declare. "Probe" has a builder and a response
// class; "Bare" has neither; "NoPath" has an empty path; nothing is declared for "Unknown", and
// "ProbeRequest" lacks the "NetRequestBean" suffix.
class ProbeNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ProbeNetRequestBean)
 public:
  ProbeNetRequestBean() = default;
  explicit ProbeNetRequestBean(QString topicId, QString deviceType = {})
      : topicId_(std::move(topicId)), deviceType_(std::move(deviceType)) {}
  QString topicId_;
  QString deviceType_;
};

class BareNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(BareNetRequestBean)
 public:
  BareNetRequestBean() = default;
};

class NoPathNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(NoPathNetRequestBean)
 public:
  NoPathNetRequestBean() = default;
};

class UnknownNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UnknownNetRequestBean)
 public:
  UnknownNetRequestBean() = default;
};

class ProbeRequest : public DeclaredObject {
  DECLARED_CLASS(ProbeRequest)
 public:
  ProbeRequest() = default;
};

class ProbeNetRespondBean : public BaseModel {
  DECLARED_CLASS(ProbeNetRespondBean)
 public:
  ProbeNetRespondBean() = default;
  QString name_;
  qint64 count_ = 0;
};

// Device facts that do not depend on the machine running the tests.
class FixedDeviceFacts final : public INetRequestDeviceFacts {
 public:
  QString sysVersion() const override { return "12.0"; }
  QString deviceId() const override { return "device-1"; }
  QString deviceModel() const override { return "Phone"; }
  QString appVersionName() const override { return "2.1"; }
  QString appVersionCode() const override { return "210"; }
};

// A page of ProbeNetRespondBean items, for the "ProbeList" answers.
class ProbeListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(ProbeListNetRespondBean)
 public:
  ProbeListNetRespondBean() = default;
};

// A logged-in user, or nobody.
class FakeNetRequestSession final : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> user;
  std::optional<NetRequestSessionUser> latestLoginUser() const override { return user; }
};

// Installs a virtual clock, the scripted transport, a session and a cache hook that logs, and
// keeps an event log every block writes to. The engine's seams are as they were after each test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScopedEngineSeams seams;

  SimpleNetworkEngineSingleton& engine() { return SimpleNetworkEngineSingleton::sharedInstance(); }

  // Blocks that append "begin", "succeeded", "failed", "end" to events and keep what they got.
  NetRequestHandle request(const NetRequestBeanPtr& bean, int priority = NetRequestOperationPriorityNormal);

  static QByteArray envelope(const char* json) { return QByteArray(json); }

  ScopedVirtualScheduler scheduler;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  std::shared_ptr<FakeNetRequestSession> session = std::make_shared<FakeNetRequestSession>();
  QStringList events;
  std::shared_ptr<BaseModel> received;
  std::optional<ErrorBean> receivedError;
  // Runs inside the cache hook, after it logged "cache".
  std::function<void()> onCache;
  // The user the last answer's request was sent for, as the cache hook heard it.
  QString cachedSentForUserId;
  // The sent order of each answer's request, in the order the cache hook heard the answers.
  std::vector<quint64> cachedSentOrders;
  // The requests whose end the cache hook heard, in that order.
  std::vector<NetRequestBeanPtr> endedRequests;
};
