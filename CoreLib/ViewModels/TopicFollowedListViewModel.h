#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <QList>

#include <memory>

class Topic;

// The topics the logged-in user follows, 20 a page, kept in the list cache under the followed-list
// tag (memory only). The list starts empty with each screen: making the view model empties it, so
// the first page is asked from offset 0 and each more from the number cached. An unfollow elsewhere
// takes the topic out of the cached list; cacheFromTopicList() shows that without a request.
class TopicFollowedListViewModel : public CachedListViewModel {
 public:
  explicit TopicFollowedListViewModel(QObject* parent = nullptr);

  RequestCommand& requestFollowedTopicListCommand() { return requestCommand(); }
  CancelCommand& cancelRequestFollowedTopicListCommand() { return cancelCommand(); }

  QList<std::shared_ptr<Topic>> topics() const { return listOf<Topic>(); }
  // Reads the cached list and its last-page flag again.
  void cacheFromTopicList() { transformViewModel(); }
  // Empties the cached followed list (the screen does so again right before its first load).
  static void clearCachedTopics();
};
