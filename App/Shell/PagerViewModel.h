#pragma once

#include "Platform/Runtime/Observable.h"

#include <QObject>

// The page a pager screen shows, shared between the screen, the tab root and a title view. The tab
// root pages by setting `transitionType` and giving the screen the same model again; a swipe in the
// pager writes the page back here, and the tab root hears it by observing.
class PagerViewModel {
 public:
  virtual ~PagerViewModel() = default;

  quint64 transitionType() const { return transitionType_.get(); }
  void setTransitionType(quint64 page) { transitionType_.set(page); }
  // Calls `observer` with the current page at once, then on every set.
  Disposable observeTransitionType(QObject* owner, std::function<void(quint64)> observer) const {
    return transitionType_.observe(owner, [observer = std::move(observer)](const quint64& page) { observer(page); });
  }

  bool isRefreshedHeader() const { return isRefreshedHeader_; }
  void setIsRefreshedHeader(bool refreshed) { isRefreshedHeader_ = refreshed; }

 private:
  Observable<quint64> transitionType_{0};
  bool isRefreshedHeader_ = false;
};
