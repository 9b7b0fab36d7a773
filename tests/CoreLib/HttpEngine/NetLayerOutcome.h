/*
 * Gives a test the blocks to pass to a request and keeps what they receive, so the test can wait
 * on done() and then check the fields. The blocks capture this, so the object must stay alive at
 * the same address until the last of them has run.
 */
#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "Platform/Runtime/MainQueue.h"

#include <vector>

// Records what an HTTP layer hands to the blocks of one transfer.
struct NetLayerOutcome {
  // Counts both endings, so a transfer that reports twice shows as 2.
  int calls = 0;
  bool succeeded = false;
  QByteArray body;
  PlatformError error;
  NetLayerTransfer transfer;
  bool onMainThread = true;
  std::vector<double> progress;

  bool done() const { return calls > 0; }

  NetLayerSuccessedBlock successed() {
    return [this](const NetLayerTransfer& t, const QByteArray& answer) {
      ++calls;
      succeeded = true;
      body = answer;
      transfer = t;
      onMainThread = onMainThread && MainQueue::isMainThread();
    };
  }
  NetLayerFailedBlock failed() {
    return [this](const NetLayerTransfer& t, const PlatformError& e) {
      ++calls;
      succeeded = false;
      error = e;
      transfer = t;
      onMainThread = onMainThread && MainQueue::isMainThread();
    };
  }
  NetLayerProgressBlock progressed() {
    return [this](double percent) {
      progress.push_back(percent);
      onMainThread = onMainThread && MainQueue::isMainThread();
    };
  }
};
