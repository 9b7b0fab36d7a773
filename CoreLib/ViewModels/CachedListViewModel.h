#pragma once

#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>

// The data side of a list screen whose list the list cache keeps under a tag. The request command
// takes the list direction (refresh or more) and sends one page's request, bound to this view
// model; the engine merges each valid answer into the cache before it reports, and this view model
// then reads the merged list and its last-page flag back from the cache. The command runs one page
// at a time; a failure reaches errors() and leaves the command usable. Executing the cancel command
// ends the running request (it is cancelled, and nothing is read back).
//
// A screen's own view model derives from it, keeps its own names for the commands and rows, and
// builds its rows in transformViewModel():
//
//   DynamicViewModel()
//       : CachedListViewModel(pageRequest([](ListRequestDirectionEnum d) {
//                               return PostsListNetRequestBean::createStarPostsList...(d, starId);
//                             }),
//                             cachedListByTag(CacheTagEnumStarPostsList)) {}
//
// The view model hears each answer before anybody else who subscribes to the command later (the
// screen, CachedListBinder), so they always find the rows rebuilt. Main thread only.
class CachedListViewModel : public PagedListViewModel {
 public:
  using CancelCommand = Command<int, int, NoError>;
  // One page's request for a direction, bound to the owner it is given.
  using PageRequest = std::function<Signal<Page, ErrorBean>(QObject* owner, ListRequestDirectionEnum direction)>;
  // Where the merged list lives; may answer nothing.
  using CachedList = std::function<std::shared_ptr<ListNetRespondBean>()>;

  // The page request of a request bean made for each direction. Its Response must be a list answer.
  template <class MakeNetRequestBean>
  static PageRequest pageRequest(MakeNetRequestBean makeNetRequestBean) {
    using NetRequestBeanPtr = std::invoke_result_t<MakeNetRequestBean, ListRequestDirectionEnum>;
    using NetRequestBean = typename NetRequestBeanPtr::element_type;
    static_assert(std::is_base_of_v<ListNetRespondBean, typename NetRequestBean::Response>,
                  "a cached list's request is answered with a list");
    return [makeNetRequestBean](QObject* owner, ListRequestDirectionEnum direction) {
      return OwnedNetRequest::signalFor(owner, makeNetRequestBean(direction)).map([](const auto& page) {
        return Page(page);
      });
    };
  }
  // The list the cache keeps under a tag (CacheTagEnum), or under a tag and an item id (a topic's posts).
  static CachedList cachedListByTag(int tag);
  static CachedList cachedListByTag(int tag, const QString& itemId);

  CachedListViewModel(PageRequest pageRequest, CachedList cachedList, QObject* parent = nullptr);

  RequestCommand& requestCommand() override { return requestCommand_; }
  CancelCommand& cancelCommand() { return cancelCommand_; }

  // The merged list as last read back; empty until the first read-back.
  const ListNetRespondBean::Items& list() const { return list_; }
  template <class T>
  QList<std::shared_ptr<T>> listOf() const {
    QList<std::shared_ptr<T>> items;
    for (const auto& item : list_)
      if (auto typed = std::dynamic_pointer_cast<T>(item)) items.append(std::move(typed));
    return items;
  }
  bool isListEmpty() const override { return list_.isEmpty(); }
  // The cached list's flag as last read back: true when the server has no older items.
  bool isLastPage() const override { return isLastPage_; }
  // Whether the cache holds at least one item now (read-back or not).
  bool isHasCache() const override;

  // Reads the merged list and the last-page flag back from the cache. Runs after every answer;
  // screens call it to show cached rows without a request. Overrides build their rows after it.
  void transformViewModel() override;

 private:
  CachedList cachedList_;
  Subject<int, NoError> cancelled_;
  RequestCommand requestCommand_;
  CancelCommand cancelCommand_;
  ListNetRespondBean::Items list_;
  bool isLastPage_ = false;
};
