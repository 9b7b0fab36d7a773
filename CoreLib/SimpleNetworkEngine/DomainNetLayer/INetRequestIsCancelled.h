#pragma once

// The transfer the HTTP layer hands to its blocks first: the engine asks it whether the caller
// cancelled before it does anything with an answer.
class INetRequestIsCancelled {
 public:
  virtual ~INetRequestIsCancelled() = default;
  virtual bool isCancelled() const = 0;
};
