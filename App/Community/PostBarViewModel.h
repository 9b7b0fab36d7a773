#pragma once

#include "App/Shell/PagerViewModel.h"

// The community tab's page: 0 the hot-topic list, 1 the fans' posts.
class PostBarViewModel : public PagerViewModel {};
