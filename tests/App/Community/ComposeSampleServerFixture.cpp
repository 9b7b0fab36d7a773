#include "ComposeSampleServerFixture.h"

#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"

namespace {

class SampleFanSession final : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override {
    const QString id = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");
    return NetRequestSessionUser{id, id, QStringLiteral("澜星")};
  }
};

}  // namespace

void ComposeSampleServerFixture::SetUp() {
  SampleServerFixture::SetUp();
  session.emplace();
  session->useSession(std::make_shared<SampleFanSession>());
  SubmitPostsManage::sharedInstance().reset();
  f.emplace();
}

void ComposeSampleServerFixture::TearDown() {
  f.reset();
  SubmitPostsManage::sharedInstance().reset();
  session.reset();
  SampleServerFixture::TearDown();
}
