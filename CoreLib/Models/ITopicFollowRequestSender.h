#pragma once

#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"

class Topic;

// How a topic sends its follow and unfollow requests: through the request engine in the app, through
// a fake in tests. The blocks follow the engine's contract: begin, then succeeded or failed, then end;
// a cancelled request calls none of them.
class ITopicFollowRequestSender {
 public:
  struct Blocks {
    std::function<void()> begin;
    std::function<void()> succeeded;
    std::function<void(const ErrorBean&)> failed;
    std::function<void()> end;
  };

  virtual ~ITopicFollowRequestSender() = default;

  // `follow` true asks to follow the topic, false to unfollow it. The answer is the request's handle.
  virtual NetRequestHandle sendFollowRequest(const std::shared_ptr<Topic>& topic, bool follow, Blocks blocks) = 0;
};
