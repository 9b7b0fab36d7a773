#pragma once

// How urgent a request is; every caller of this app passes the normal priority.
enum NetRequestOperationPriorityEnum : int {
  NetRequestOperationPriorityVeryLow = 0,
  NetRequestOperationPriorityLow = 1,
  NetRequestOperationPriorityNormal = 2,
  NetRequestOperationPriorityHigh = 3,
  NetRequestOperationPriorityVeryHigh = 4,
};

// The transport's queue priority for a request priority (-8, -4, 0, 4, 8).
constexpr int netLayerOperationPriority(int priority) { return 4 * priority - 8; }
