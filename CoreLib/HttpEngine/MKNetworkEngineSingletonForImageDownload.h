#pragma once

class MyCustomMKNetworkEngineForImageDownload;

// Holds the image views' download engine; start-up makes it, and the remote-image views take it as
// their default engine.
class MKNetworkEngineSingletonForImageDownload {
 public:
  // The engine itself (made on first use on the main thread's side, caching on).
  static MyCustomMKNetworkEngineForImageDownload& sharedInstance();
};
