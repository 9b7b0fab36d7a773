#pragma once

// How a post to a share service ended, as the share kit reports it.
enum ShareResponseCode : int {
  ShareResponseCodeSuccess = 200,
  ShareResponseCodeFailed = 500,
  ShareResponseCodeCancelled = 5005,
  // The service has no kit on this platform: nothing was sent.
  ShareResponseCodeNotAvailable = 5010,
};
