#pragma once

#include "App/Share/ShareChannelEnum.h"

#include <functional>
#include <memory>

class ShareModel;
class ViewController;

// Posts a ready share model to one channel.
class Share {
 public:
  virtual ~Share() = default;

  // `completion` (may be empty) runs once when the channel is done with the share, whatever the
  // outcome; the outcome itself is not reported.
  virtual void shareWithController(ViewController* controller, ShareChannelEnum shareChannelEnum,
                                   std::shared_ptr<ShareModel> shareModell, std::function<void()> completion) = 0;
};
