#pragma once

#include "CoreLib/Models/Posts.h"

// The screens of each kind of post (news, picture sets, the star's posts, the fans' posts) read the
// same Posts objects; these names only say which kind a screen expects. They are aliases rather than
// interfaces so that a post taken from any list is used as it is, with no casting or wrapping.
using NewsPosts = Posts;
using ImagesPosts = Posts;
using StarPosts = Posts;
using FansPosts = Posts;
