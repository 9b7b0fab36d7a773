#pragma once

// The share kit's own names of the services it can post to.
enum SharePlatformType : int {
  SharePlatformTypeSina = 0,
  SharePlatformTypeQzone = 1,
  SharePlatformTypeQQ = 2,
  SharePlatformTypeWechatSession = 3,
  SharePlatformTypeWechatTimeline = 4,
};
