/*
 * Fills the storyboard "Main" with screens and hands that storyboard out. registerScreens() ties
 * string identifiers to view controller classes and ends by setting the factory for the initial
 * screen; storyboard() returns the storyboard of the same name for lookups. Registration has to
 * run before the first lookup, because an identifier means nothing until its line has been
 * executed. The string is what links a caller to a class here, so changing one means changing the
 * callers that use it as well.
 */
#include "App/Shell/MainStoryboard.h"

#include "App/Account/AnswerResultViewController.h"
#include "App/Account/BirthdayViewController.h"
#include "App/Account/CoinLedgerViewController.h"
#include "App/Account/DisableSendMsgViewController.h"
#include "App/Account/ForgotPasswordViewController.h"
#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Account/NameplateViewController.h"
#include "App/Account/QuestionViewController.h"
#include "App/Account/RegisterViewController.h"
#include "App/Account/SignInViewController.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Community/FansViewController.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PostSuccessViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/SearchViewController.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Community/TopicFollowedListViewController.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Media/MoviePlayerViewController.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Message/MessageListViewController.h"
#include "App/Message/MessageViewController.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AboutViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NetworkInterfaceTestActivity.h"
#include "App/Shell/UpgradePromptViewController.h"
#include "App/Shell/WelcomeGuideViewController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ItineraryViewController.h"
#include "App/Star/ImageViewController.h"
#include "App/Star/StarViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/FlowersListViewController.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Welfare/PresentSuccessViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

// The identifiers are all different, so no line replaces another and the order of the
// registrations carries no meaning. Keep them distinct when adding a screen, and add its header to
// the includes above, since the class is named as a template argument.
void MainStoryboard::registerScreens() {
  // Bound by reference so that the registrations land on the storyboard itself. With a copy they
  // would go to a local object that is gone when the function returns, and lookups through
  // storyboard() would not find them.
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  // Identifiers are the class name with ViewController replaced by Activity, so
  // LaunchImageViewController becomes LaunchImageActivity. NetworkInterfaceTestActivity is the
  // exception: its class name already ends in Activity and is used unchanged. The compiler checks
  // the class on a line but not the string, so a typing error in the string shows up only when a
  // caller asks for the screen.
  main.registerClass<LaunchImageViewController>(QStringLiteral("LaunchImageActivity"));
  main.registerClass<WelcomeGuideViewController>(QStringLiteral("WelcomeGuideActivity"));
  main.registerClass<UpgradePromptViewController>(QStringLiteral("UpgradePromptActivity"));
  main.registerClass<MineModifyViewController>(QStringLiteral("MineModifyActivity"));
  main.registerClass<BirthdayViewController>(QStringLiteral("BirthdayActivity"));
  main.registerClass<QuestionViewController>(QStringLiteral("QuestionActivity"));
  main.registerClass<AnswerResultViewController>(QStringLiteral("AnswerResultActivity"));
  main.registerClass<NameplateViewController>(QStringLiteral("NameplateActivity"));
  // No include above is named after this class; its declaration arrives through one of the other
  // headers. Check this line before removing an include whose own name is not used in the list.
  main.registerClass<CreditsSpecificationViewController>(QStringLiteral("CreditsSpecificationActivity"));
  main.registerClass<StarViewController>(QStringLiteral("StarActivity"));
  // Pushed by the star's home page.
  main.registerClass<FlowersListViewController>(QStringLiteral("FlowersListActivity"));
  main.registerClass<IndexViewController>(QStringLiteral("IndexActivity"));
  // Headline, Dynamic and Image share their names with the segments that
  // NMNavigationTitleViewViewController numbers 0, 1 and 2. That numbering comes from the order of
  // its title list, so moving the lines here does not affect it.
  main.registerClass<HeadlineViewController>(QStringLiteral("HeadlineActivity"));
  main.registerClass<ItineraryViewController>(QStringLiteral("ItineraryActivity"));
  main.registerClass<DynamicViewController>(QStringLiteral("DynamicActivity"));
  // Embedded by the star's posts feed.
  main.registerClass<PublishPostsAnimationViewController>(QStringLiteral("PublishPostsAnimationActivity"));
  main.registerClass<ImageViewController>(QStringLiteral("ImageActivity"));
  main.registerClass<PostBarViewController>(QStringLiteral("PostBarActivity"));
  main.registerClass<TopicHotListViewController>(QStringLiteral("TopicHotListActivity"));
  main.registerClass<FansViewController>(QStringLiteral("FansActivity"));
  main.registerClass<TopicCreatedViewController>(QStringLiteral("TopicCreatedActivity"));
  main.registerClass<WelfareViewController>(QStringLiteral("WelfareActivity"));
  // Opened by the welfare tab's exchange rows.
  main.registerClass<ExchangeViewController>(QStringLiteral("ExchangeActivity"));
  main.registerClass<MineViewController>(QStringLiteral("MineActivity"));
  main.registerClass<LoginGuideViewController>(QStringLiteral("LoginGuideActivity"));
  main.registerClass<LoginViewController>(QStringLiteral("LoginActivity"));
  main.registerClass<RegisterViewController>(QStringLiteral("RegisterActivity"));
  main.registerClass<ForgotPasswordViewController>(QStringLiteral("ForgotPasswordActivity"));
  main.registerClass<RecordingSoundSpectrogramViewController>(QStringLiteral("RecordingSoundSpectrogramActivity"));
  main.registerClass<NMPhotoViewController>(QStringLiteral("NMPhotoActivity"));
  main.registerClass<PublishVoiceViewController>(QStringLiteral("PublishVoiceActivity"));
  main.registerClass<PublishPostsViewController>(QStringLiteral("PublishPostsActivity"));
  main.registerClass<TopicTitleListViewController>(QStringLiteral("TopicTitleListActivity"));
  // Pushed by a topic's feed.
  main.registerClass<TopicDetailViewController>(QStringLiteral("TopicDetailActivity"));
  main.registerClass<ShareViewController>(QStringLiteral("ShareActivity"));
  main.registerClass<MoviePlayerViewController>(QStringLiteral("MoviePlayerActivity"));
  // Opened by the tab root's app-wide routes.
  main.registerClass<SearchViewController>(QStringLiteral("SearchActivity"));
  // Several identifiers begin alike, for example TopicActivity, TopicDetailActivity and
  // TopicHotListActivity. They stand for different classes, so a lookup needs the full string.
  main.registerClass<TopicViewController>(QStringLiteral("TopicActivity"));
  main.registerClass<DisableSendMsgViewController>(QStringLiteral("DisableSendMsgActivity"));
  main.registerClass<PresentSuccessViewController>(QStringLiteral("PresentSuccessActivity"));
  // Opened by the star's home page.
  main.registerClass<PresentFlowersViewController>(QStringLiteral("PresentFlowersActivity"));
  main.registerClass<PostSuccessViewController>(QStringLiteral("PostSuccessActivity"));
  main.registerClass<WebViewController>(QStringLiteral("WebActivity"));
  main.registerClass<AboutViewController>(QStringLiteral("AboutActivity"));
  // Opened by nobody in the app: a developer's screen, reached by its identifier.
  main.registerClass<NetworkInterfaceTestActivity>(QStringLiteral("NetworkInterfaceTestActivity"));
  // Opened by the banner router.
  main.registerClass<DetailViewController>(QStringLiteral("DetailActivity"));
  // The detail's own parts; the input panel also serves the message board and the star's page.
  main.registerClass<CommentBottomViewController>(QStringLiteral("CommentBottomActivity"));
  main.registerClass<CommentsInputViewController>(QStringLiteral("CommentsInputActivity"));
  main.registerClass<WelfareDetailViewController>(QStringLiteral("WelfareDetailActivity"));
  main.registerClass<SignInViewController>(QStringLiteral("SignInActivity"));
  // The slide-up popups of tips, participation and missing coins.
  main.registerClass<RewardConfirmViewController>(QStringLiteral("RewardConfirmActivity"));
  main.registerClass<WelfareConfirmViewController>(QStringLiteral("WelfareConfirmActivity"));
  // Class and identifier both spell the first word Weflare, unlike the Welfare entries beside
  // them. A lookup has to use this spelling.
  main.registerClass<WeflareLackOfGoldCoinsViewController>(QStringLiteral("WeflareLackOfGoldCoinsActivity"));
  // Opened by the Me tab.
  main.registerClass<TopicFollowedListViewController>(QStringLiteral("TopicFollowedListActivity"));
  main.registerClass<FeedbackViewController>(QStringLiteral("FeedbackActivity"));
  // The message centre (opened by the Me tab) and its two pages; the star's message board.
  main.registerClass<MessageViewController>(QStringLiteral("MessageActivity"));
  // The two pages match the segments of NMNavigationMessageTitleViewViewController: messages at
  // index 0, notifications at index 1.
  main.registerClass<MessageListViewController>(QStringLiteral("MessageListActivity"));
  main.registerClass<NotificationListViewController>(QStringLiteral("NotificationListActivity"));
  main.registerClass<MessageBoardViewController>(QStringLiteral("MessageBoardActivity"));
  // The initial screen is given as a factory, so nothing is built during registration and each
  // call of the lambda makes a fresh navigation controller with its own LaunchScreenController as
  // root. LaunchScreenController has no identifier in the list above, which makes this factory its
  // one entry here; LaunchImageActivity is a different screen.
  main.setInitialViewController([] { return new NavigationController(new LaunchScreenController); });
}

// The name must stay equal to the one in registerScreens(). With another string, callers would ask
// for a storyboard that these registrations never touched.
Storyboard& MainStoryboard::storyboard() { return Storyboard::storyboardWithName(QStringLiteral("Main")); }
