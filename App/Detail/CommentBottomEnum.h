#pragma once

// Whether the shown post can be tipped, set by the detail screen on the bottom bar and the comments
// header: news, picture sets and the star's posts cannot; other posts can until the user tipped.
enum CommentBottomEnum : int {
  CommentBottomEnumNoReward = 0,
  CommentBottomEnumReward = 1,
  CommentBottomEnumRewarded = 2,
};
