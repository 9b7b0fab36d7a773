#pragma once

// The envelope's "status": 1 is success, any other value is the server's error code.
enum ServerStatusEnum : int {
  ServerStatusEnumSuccess = 1,
  // The post shown in the detail screen is gone: the screen closes.
  ServerStatusEnumClosePostsDetail = 300008,
  // The topic a composer writes to is gone: the composer closes.
  ServerStatusEnumCloseComposer = 300009,
  // The login token is no longer valid: the user is logged out.
  ServerStatusEnumTokenInvalid = 300011,
  // Not enough coins for the action.
  ServerStatusEnumLackOfGoldCoins = 300013,
};
