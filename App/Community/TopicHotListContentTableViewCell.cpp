/*
 * Adds a follow button to the topic row and keeps its look in step with the shown topic. Each
 * change of topic drops the old observation, draws the new topic's state and observes it from then
 * on. A tap only reports the topic to the block; the look changes when the observed state does.
 */
#include "App/Community/TopicHotListContentTableViewCell.h"

#include "CoreLib/Models/Topic.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

#include <QPointer>

TopicHotListContentTableViewCell::TopicHotListContentTableViewCell(QWidget* parent)
    : TopicTitleListTableViewCell(QString::fromLatin1(kIdentifier), true, parent) {
  followButton_ = new Button;
  followButton_->setFixedSize(54, 26);
  addTrailingWidget(followButton_);
  showFollowed(false);
  followButton_->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        if (followTopicActionBlock_ && topic()) followTopicActionBlock_(topic());
      },
      this);
}

std::optional<bool> TopicHotListContentTableViewCell::followedLookForState(int topicFollowStateEnum) {
  switch (topicFollowStateEnum) {
    case TopicFollowStateEnumFollowed:
      return true;
    case TopicFollowStateEnumNotFollowed:
      return false;
    default:
      return std::nullopt;
  }
}

void TopicHotListContentTableViewCell::topicDidChange() {
  // A row given another topic stops following the previous one.
  followStateObservation_.dispose();
  if (!topic()) return;
  // Drawn from isFollowed() first: a state that maps to nothing would otherwise leave the previous
  // topic's look on a reused row.
  showFollowed(topic()->isFollowed());
  QPointer<TopicHotListContentTableViewCell> weakSelf(this);
  followStateObservation_ = topic()->observeTopicFollowStateEnum(this, [weakSelf](TopicFollowStateEnum state) {
    if (!weakSelf) return;
    if (const std::optional<bool> followed = followedLookForState(state)) weakSelf->showFollowed(*followed);
  });
}

void TopicHotListContentTableViewCell::showFollowed(bool followed) {
  showsFollowed_ = followed;
  followButton_->setImage(Image::imageNamed(followed ? kFollowedImageName : kNotFollowedImageName));
  // Only a row that is not followed takes taps, so this button cannot unfollow.
  View::setUserInteractionEnabled(followButton_, !followed);
}
