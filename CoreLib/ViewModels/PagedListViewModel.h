#pragma once

#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>

#include <memory>

// What a list screen's binder (CachedListBinder) drives: a view model whose request command takes
// the list direction (refresh or more), runs one page at a time and reports each page's answer or
// failure, and which answers what the screen shows once a page is in. Lists the list cache keeps
// derive from CachedListViewModel; a list that keeps its own rows (the coin ledger, paged by offset)
// derives from this directly.
class PagedListViewModel : public QObject {
 public:
  using Page = std::shared_ptr<ListNetRespondBean>;
  using RequestCommand = Command<ListRequestDirectionEnum, Page, ErrorBean>;

  explicit PagedListViewModel(QObject* parent = nullptr) : QObject(parent) {}

  virtual RequestCommand& requestCommand() = 0;
  // Whether the screen has no rows to show (after the last answer).
  virtual bool isListEmpty() const = 0;
  // The last-page mark of the last answer: nothing more to load.
  virtual bool isLastPage() const = 0;
  // Whether rows are kept where a failure cannot touch them (the list cache): a failure then leaves
  // them in sight; otherwise it shows the retry view, also over rows already shown.
  virtual bool isHasCache() const = 0;
  // Rebuilds the rows from what is kept; runs after every answer, and for kept rows before the first
  // request.
  virtual void transformViewModel() = 0;
  // Sent once the rows were rebuilt without an answer, because what is kept grew (the list cache
  // read the rest of a list it began with the head of): the screen shows them again.
  Signal<int, NoError> keptRowsRebuilt() const { return keptRowsRebuilt_.asSignal(); }

 protected:
  void sendKeptRowsRebuilt() const { keptRowsRebuilt_.sendNext(0); }

 private:
  Subject<int, NoError> keptRowsRebuilt_;
};
