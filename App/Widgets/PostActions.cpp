/*
 * Connects the buttons of text and voice cells to what they do to a post: open a screen, show a
 * panel or drive the player. The wiring methods put blocks on a cell, and each block is given the
 * post when it runs instead of capturing one, then passes it to a method here or to the picture
 * browser. Details are made by the host's block, so until that is set a comment tap or
 * openDetail() opens nothing. Blocks hold this object weakly, so a tap that comes after it is gone
 * does nothing.
 */
#include "App/Widgets/PostActions.h"

#include "App/Community/TopicFeedOpener.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Share/ShareSceneEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PostPictureBrowser.h"
#include "App/Widgets/PostReport.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

#include <QUrl>

namespace {
// Makes the storyboard screen and checks its class; a screen of another class is deleted, so the
// caller gets either a usable screen or null with nothing to clean up.
template <class Screen>
Screen* postActionsScreen(const char* identifier) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  auto* typed = qobject_cast<Screen*>(screen);
  if (!typed) delete screen;
  return typed;
}
}  // namespace

// The host is tracked weakly, but the player is a plain pointer: it must stay alive for as long as
// voice rows can be tapped.
PostActions::PostActions(ViewController* host, PlayerController* player)
    : QObject(host),
      host_(host),
      player_(player),
      tipRoad_(new TipRoad(host)),
      pictureBrowser_(new PostPictureBrowser(host)) {}

PostActions::~PostActions() = default;

void PostActions::wireTextCell(DynamicTableViewCell* cell, const CellActions& actions) {
  if (!cell) return;
  QPointer<PostActions> self(this);
  // Turns a method of this class into a cell block, with the check for a vanished object in one
  // place.
  const auto act = [self](void (PostActions::*action)(const Item&)) {
    return [self, action](const Item& item) {
      if (self) (self.data()->*action)(item);
    };
  };
  cell->setTapAvatarImageActionBlock(act(&PostActions::openStarHomePage));
  cell->setTapCommentActionBlock(act(&PostActions::commentOn));
  cell->setTapShareActionBlock(act(&PostActions::share));
  // A switched-off action sets an empty block instead of skipping the call, so wiring a cell again
  // with other settings does not rely on what it held before.
  cell->setTapTopicActionBlock(actions.topic ? act(&PostActions::openTopic) : DynamicTableViewCell::ViewModelBlock{});
  cell->setTapRewardActionBlock(actions.tipAndReport ? act(&PostActions::tip) : DynamicTableViewCell::ViewModelBlock{});
  cell->setTapReportActionBlock(actions.tipAndReport ? act(&PostActions::report) : DynamicTableViewCell::ViewModelBlock{});
  // Goes straight to the browser, since `act` passes on the post alone and the browser also needs
  // the picture's frame and index.
  cell->setTapContentImageActionBlock([self](const QRectF& frame, ImageView*, const Item& item, int index) {
    if (self) self->pictureBrowser_->browseImages(frame, item, index);
  });
}

void PostActions::wireVoiceCell(DynamicVoiceTableViewCell* cell, const CellActions& actions) {
  if (!cell) return;
  QPointer<PostActions> self(this);
  const auto act = [self](void (PostActions::*action)(const Item&)) {
    return [self, action](const Item& item) {
      if (self) (self.data()->*action)(item);
    };
  };
  // Copied out of `actions`, which is only a reference and may be gone by the time of the tap.
  const bool stops = actions.stopsPlayerForStarPage;
  cell->setTapAvatarImageActionBlock([self, stops](const Item& item) {
    if (!self) return;
    // The clip must not go on playing under the star's home page.
    if (stops && self->player_) self->player_->stop();
    self->openStarHomePage(item);
  });
  cell->setTapCommentActionBlock(act(&PostActions::commentOn));
  cell->setTapShareActionBlock(act(&PostActions::share));
  cell->setTapPlayOrPauseActionBlock(act(&PostActions::playOrPause));
  cell->setTapTopicActionBlock(actions.topic ? act(&PostActions::openTopic) : DynamicVoiceTableViewCell::ViewModelBlock{});
  cell->setTapRewardActionBlock(actions.tipAndReport ? act(&PostActions::tip)
                                                     : DynamicVoiceTableViewCell::ViewModelBlock{});
  cell->setTapReportActionBlock(actions.tipAndReport ? act(&PostActions::report)
                                                     : DynamicVoiceTableViewCell::ViewModelBlock{});
}

void PostActions::openStarHomePage(const Item& item) {
  // Only a publisher whose user id equals the star's id gets past this line; a post without a
  // publisher stops here too.
  if (!item || !item->publisher() || item->publisher()->userId() != AppLayerConstant::STAR_ID_OF_MXY()) return;
  // Checked before the screen is made, so no screen is created that could not be pushed.
  if (!host_ || !host_->navigationController()) return;
  if (ViewController* star = Storyboard::storyboardWithName(QStringLiteral("Main"))
                                 .instantiateViewControllerWithIdentifier(QStringLiteral("StarActivity")))
    host_->navigationController()->pushViewController(star, true);
}

void PostActions::openTopic(const Item& item) {
  if (item) TopicFeedOpener::openTopicFeed(host_, item->topicId(), item->topicName(), item->topicType());
}

void PostActions::commentOn(const Item& item) {
  if (!item || !host_) return;
  QPointer<PostActions> self(this);
  // A gate for this tap; a comment held back for a login is dropped.
  UserPermissions gate;
  // The block shares ownership of the post, which therefore stays valid until the block has run or
  // is dropped.
  gate.authenticateUsersAndJumpToViewFromParentViewController(host_, [self, item] {
    if (self) self->openDetail(item, true);
  });
}

DetailViewController* PostActions::openDetail(const Item& item, bool showCommentView) {
  // Callers must expect null, either from here or from the host's block.
  if (!item || !openDetailBlock_) return nullptr;
  DetailViewController* detail = openDetailBlock_(item, showCommentView);
  if (detail && reportsFromDetail_) {
    // The post the detail was opened with, whatever the feed shows by the time it is reported.
    QPointer<ViewController> host(host_);
    const QString postsId = item->dynamicPostsId();
    // Captures the host and the id but not this object, and reports directly, without the offer
    // that report() makes from a row.
    detail->setTapReportActionBlock([host, postsId] {
      if (host) PostReport::reportPostsById(host, postsId);
    });
  }
  return detail;
}

void PostActions::share(const Item& item) {
  if (!item || !host_) return;
  auto* panel = postActionsScreen<ShareViewController>("ShareActivity");
  if (!panel) return;
  host_->presentViewController(panel, false);
  // The panel gets its scene and post only after it has been presented, so it cannot count on them
  // during presentation.
  panel->setShareSceneEnum(ShareSceneEnumPOSTS);
  panel->setDomainModel(item->posts());
}

void PostActions::tip(const Item& item) {
  if (item) tipRoad_->tipPosts(item->posts());
}

void PostActions::report(const Item& item) {
  if (item) PostReport::offerToReportPostsById(host_, item->dynamicPostsId());
}

void PostActions::playOrPause(const Item& item) {
  // Without a player or a post nothing is played, and the rows are not reloaded either.
  if (!item || !item->posts() || !player_) return;
  // Start, pause or resume is the player's choice; every voice row then shows the new state.
  player_->loadAndPlayWithUrl(QUrl(item->posts()->audioUrl()), item->posts()->postsId());
  if (reloadRowsBlock_) reloadRowsBlock_();
}
