#pragma once

// Where a share goes. 1007 is not a channel.
enum ShareChannelEnum : int {
  ShareChannelEnumSina = 1004,
  ShareChannelEnumQZone = 1005,
  ShareChannelEnumQQ = 1006,
  ShareChannelEnumWechat = 1008,
  ShareChannelEnumWechatTimeline = 1009,
};
