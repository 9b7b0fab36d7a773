#pragma once

// A topic's local follow state, shown by the follow buttons of the topic screens.
enum TopicFollowStateEnum : int {
  // Not set yet: reading the state derives it from `isFollowed`.
  TopicFollowStateEnumUnknown = 0,
  TopicFollowStateEnumFollowed = 1,
  TopicFollowStateEnumNotFollowed = 2,
  // A follow or unfollow request is under way.
  TopicFollowStateEnumRequesting = 3,
};
