#pragma once

#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QList>

#include <memory>

// The welfare tab's rows: giveaways and exchanges, fetched by offset twenty at a time and kept here
// (not in the list cache). A refresh empties the rows and the offset at once, before it asks for the
// first page; a page appends its rows. For each answer the offset and the last-page mark are set
// first and the rows then change once, so whoever observes welfareList() reads all three of the same
// answer. A failure leaves everything as it was. One page at a time: an execute asked for while a
// page loads is refused and changes nothing (a refused refresh does not empty the rows). This view
// model hears each answer before the screen does. Main thread only.
class WelfaresViewModel : public PagedListViewModel {
 public:
  using Rows = QList<std::shared_ptr<WelfareViewModel>>;
  using CancelCommand = Command<int, int, NoError>;

  explicit WelfaresViewModel(QObject* parent = nullptr);

  // Takes the list direction: ListRequestDirectionEnumRefresh (0) or ListRequestDirectionEnumMore (1).
  RequestCommand& requestWelfareListCommand() { return requestWelfareListCommand_; }
  // Ends the running page request: nothing of it arrives.
  CancelCommand& cancelRequestWelfareListCommand() { return cancelRequestWelfareListCommand_; }

  const Rows& welfareList() const { return welfareList_.get(); }
  // Observed by the screen and the tests; set once per answer and once by a refresh.
  const Observable<Rows>& welfareListObservable() const { return welfareList_; }
  // The items received since the last refresh: the offset of the next page.
  qint64 offset() const { return offset_; }

  // Puts `row` in place of the row at `index` (the detail gives back the row it was opened with).
  // A row that is no longer there (the list was refreshed meanwhile) is left alone: answers false.
  bool replaceWelfareViewModelAtIndex(int index, std::shared_ptr<WelfareViewModel> row);

  RequestCommand& requestCommand() override { return requestWelfareListCommand_; }
  bool isListEmpty() const override { return welfareList().isEmpty(); }
  bool isLastPage() const override { return isLastPage_; }
  // Nothing is kept beyond this screen: every failure shows the retry view, also over rows.
  bool isHasCache() const override { return false; }
  // The rows are built as each answer comes; nothing else to rebuild.
  void transformViewModel() override {}

 private:
  void takePage(const Page& page);

  Subject<int, NoError> cancelled_;
  RequestCommand requestWelfareListCommand_;
  CancelCommand cancelRequestWelfareListCommand_;
  Observable<Rows> welfareList_;
  qint64 offset_ = 0;
  bool isLastPage_ = false;
};
