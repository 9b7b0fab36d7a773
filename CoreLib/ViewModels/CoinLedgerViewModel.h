#pragma once

#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/Subject.h"

#include <QList>

#include <memory>

class IntegralDetail;

// The coin ledger's rows: the logged-in user's coin entries, fetched by offset twenty at a time.
// The offset counts the entries received and only grows, so a retry after a failure asks again for
// the page that failed and pages already in stay. The request command runs one page at a time and
// takes the list direction (0 first load and retries, 1 load more), which does not change the
// request; a failure reaches errors() and leaves the command and the rows as they were. This view
// model hears each answer before the screen does. Main thread only.
class CreditsSpecificationViewModel : public PagedListViewModel {
 public:
  using CancelCommand = Command<int, int, NoError>;

  explicit CreditsSpecificationViewModel(QObject* parent = nullptr);

  RequestCommand& requestCreditsSpecificationCommand() { return requestCreditsSpecificationCommand_; }
  // Ends the running request: nothing of it arrives.
  CancelCommand& cancelRequestCreditsSpecificationCommand() { return cancelRequestCreditsSpecificationCommand_; }

  // The number of entries received so far.
  qint64 offset() const { return offset_; }
  // All entries received, in the order received, as published after the last page.
  const QList<std::shared_ptr<IntegralDetail>>& integralDetails() const { return integralDetails_; }

  RequestCommand& requestCommand() override { return requestCreditsSpecificationCommand_; }
  bool isListEmpty() const override { return integralDetails_.isEmpty(); }
  bool isLastPage() const override { return isLastPage_; }
  // Nothing is kept beyond this screen: every failure shows the retry view.
  bool isHasCache() const override { return false; }
  // Publishes the accumulated entries as integralDetails().
  void transformViewModel() override;

 private:
  void takePage(const Page& page);

  Subject<int, NoError> cancelled_;
  RequestCommand requestCreditsSpecificationCommand_;
  CancelCommand cancelRequestCreditsSpecificationCommand_;
  qint64 offset_ = 0;
  QList<std::shared_ptr<IntegralDetail>> mutableIntegralDetails_;
  QList<std::shared_ptr<IntegralDetail>> integralDetails_;
  bool isLastPage_ = false;
};
