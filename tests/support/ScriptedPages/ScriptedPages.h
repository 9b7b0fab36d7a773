/*
 * Stands in for the network and the cache behind a paged list, so a test decides when a page
 * arrives. The view model under test is given pageRequest() and cachedList(). A request parks its
 * subscriber in `pending`, and answer() or fail() then settles it. Posts travel through the shared
 * `cached` list, while the page sent to the subscriber carries only the last-page flag.
 */
#pragma once

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The engine and the list cache, scripted: one page request stays open until answered or failed.
struct ScriptedPages {
  using Page = CachedListViewModel::Page;

  std::shared_ptr<PostsListNetRespondBean> cached = std::make_shared<PostsListNetRespondBean>();
  std::shared_ptr<Subscriber<Page, ErrorBean>> pending;
  QList<ListRequestDirectionEnum> directions;
  int made = 0;
  // The topic type of the posts cached from now on.
  TopicTypeEnum topicType = TopicTypeEnumAll;

  // The returned function captures this, so the struct must stay at its address while the function
  // or its signals are in use.
  CachedListViewModel::PageRequest pageRequest() {
    return [this](QObject*, ListRequestDirectionEnum direction) {
      directions << direction;
      return Signal<Page, ErrorBean>::create([this](std::shared_ptr<Subscriber<Page, ErrorBean>> s) {
        pending = s;
        return Disposable();
      });
    };
  }
  CachedListViewModel::CachedList cachedList() {
    return [this]() -> std::shared_ptr<ListNetRespondBean> { return cached; };
  }
  void cache(int count) {
    for (int i = 0; i < count; ++i) {
      auto posts = std::make_shared<Posts>();
      // Numbering runs on across calls: cache(2) then cache(1) makes p1, p2 and p3, so ids never
      // repeat.
      ++made;
      posts->setPostsId(QString("p%1").arg(made));
      posts->setTitle(QString("第%1条动态：星遥今天的行程").arg(made));
      posts->setTopicType(topicType);
      cached->appendItem(posts);
    }
  }
  void answer(int count, bool isLastPage) {
    ASSERT_TRUE(pending) << "no page request is open";
    auto page = std::make_shared<PostsListNetRespondBean>();
    cache(count);
    cached->setIsLastPage(isLastPage);
    page->setIsLastPage(isLastPage);
    // The cache is filled before the subscriber hears, and `pending` is emptied first, so a
    // request opened from within sendNext is kept.
    auto s = std::exchange(pending, nullptr);
    s->sendNext(page);
    s->sendCompleted();
  }
  void fail(qint64 code) {
    ASSERT_TRUE(pending) << "no page request is open";
    std::exchange(pending, nullptr)->sendError(ErrorBean::errorBeanWithErrorCode(code, "网络不给力"));
  }
};

