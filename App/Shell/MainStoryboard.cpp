#include "App/Shell/MainStoryboard.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

void MainStoryboard::registerScreens() {
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  main.registerClass<LaunchImageViewController>(QStringLiteral("LaunchImageActivity"));
  main.registerClass<IndexViewController>(QStringLiteral("IndexActivity"));
  main.registerClass<HeadlineViewController>(QStringLiteral("HeadlineActivity"));
  main.registerClass<DynamicViewController>(QStringLiteral("DynamicActivity"));
  main.registerClass<ImageViewController>(QStringLiteral("ImageActivity"));
  main.registerClass<PostBarViewController>(QStringLiteral("PostBarActivity"));
  main.registerClass<TopicHotListViewController>(QStringLiteral("TopicHotListActivity"));
  main.registerClass<FansViewController>(QStringLiteral("FansActivity"));
  main.registerClass<TopicCreatedViewController>(QStringLiteral("TopicCreatedActivity"));
  main.registerClass<WelfareViewController>(QStringLiteral("WelfareActivity"));
  main.registerClass<MineViewController>(QStringLiteral("MineActivity"));
  main.registerClass<LoginGuideViewController>(QStringLiteral("LoginGuideActivity"));
  main.registerClass<RecordingSoundSpectrogramViewController>(QStringLiteral("RecordingSoundSpectrogramActivity"));
  main.registerClass<WebViewController>(QStringLiteral("WebActivity"));
  // The web page's invitations open the share panel; a placeholder stands in until it is built.
  if (!main.contains(QStringLiteral("ShareActivity"))) main.registerPlaceholder(QStringLiteral("ShareActivity"));
  main.setInitialViewController([] { return new NavigationController(new LaunchScreenController); });
}
