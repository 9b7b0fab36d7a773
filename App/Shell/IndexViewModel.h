#pragma once

#include "App/Shell/PagerViewModel.h"

// The home container's page: 0 headline, 1 dynamic, 2 images.
class IndexViewModel : public PagerViewModel {};
