#pragma once

// Which page of an anchor-paged list a request asks for.
enum ListRequestDirectionEnum : int {
  // Items newer than the anchor.
  ListRequestDirectionEnumRefresh = 0,
  // Items older than the anchor.
  ListRequestDirectionEnumMore = 1,
};
