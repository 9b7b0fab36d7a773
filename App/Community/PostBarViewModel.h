#pragma once

#include "App/Shell/PagerViewModel.h"

// The community tab's page (transitionType): 0 the hot-topic list, 1 the fans' posts. Every write
// reaches the observers (the tab root and the pager), the same page again too.
enum PostBarTransitionTypeEnum : quint64 {
  PostBarTransitionTypeEnumHotTopics = 0,
  PostBarTransitionTypeEnumFans = 1,
};

class PostBarViewModel : public PagerViewModel {};
