/*
 * Ties a client's life to the sample server's for each test: the server is up before the client
 * starts and stops only after the client has gone. Settling and pushing a detail work on the
 * client that is running.
 */
#include "support/RunningClient/RunningClientFlow.h"

#include "App/Detail/DetailViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

void RunningClientFlow::SetUp() {
  SampleServerFixture::SetUp();
  startClient();
}

void RunningClientFlow::TearDown() {
  stopClient();
  SampleServerFixture::TearDown();
}

void RunningClientFlow::startClient(bool firstLaunch) {
  client.emplace(firstLaunch);
  client->screen().advance(1000);
}

void RunningClientFlow::stopClient() { client.reset(); }

bool RunningClientFlow::settle(const std::function<bool()>& done, int timeoutMs) {
  return SampleServerFixture::settle(client->screen(), done, timeoutMs);
}

DetailViewController* RunningClientFlow::pushDetail(const QString& postsId, PostsTypeEnum postsType) {
  auto* detail = qobject_cast<DetailViewController*>(
      Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("DetailActivity"));
  // Without a navigation the detail comes back unpushed and without its arguments; null means the
  // storyboard gave no DetailViewController.
  if (!detail || !client->navigation()) return detail;
  client->navigation()->pushViewController(detail, true);
  detail->setArgumentsWithPostsId(postsId, postsType);
  return detail;
}
