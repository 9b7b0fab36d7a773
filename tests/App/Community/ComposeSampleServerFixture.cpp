/*
 * Sets up the session before the composing screens and takes both down in reverse, emptying the
 * post submitter once the screens are gone.
 */
#include "ComposeSampleServerFixture.h"
#include "support/SampleFanSession/SampleFanSession.h"

#include "CoreLib/Services/Submission/SubmitPostsManage.h"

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
