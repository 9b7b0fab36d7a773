#pragma once

#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QString>

#include <memory>

class GiveFlower;

// The weekly flower ranking: who gave the star flowers this week, best first as the server orders
// them, fetched by offset twenty at a time. The refresh direction starts over (offset 0, the list
// emptied at once, before the answer); the more direction asks for the givers after those loaded.
// Each answer appends its givers and takes its last-page flag; a failure changes nothing here. The
// request command runs one page at a time; this view model hears each answer before the screen does.
// Main thread only.
class FlowersListViewModel : public PagedListViewModel {
 public:
  using CancelCommand = Command<int, int, NoError>;

  explicit FlowersListViewModel(QString starId, QObject* parent = nullptr);

  RequestCommand& requestFlowersListCommand() { return requestFlowersListCommand_; }
  // Ends the running request: nothing of it arrives.
  CancelCommand& cancelRequestFlowersListCommand() { return cancelRequestFlowersListCommand_; }

  const QList<std::shared_ptr<GiveFlower>>& flowersList() const { return flowersList_; }
  // The number of givers loaded: the offset of the next page.
  qint64 offset() const { return offset_; }

  RequestCommand& requestCommand() override { return requestFlowersListCommand_; }
  bool isListEmpty() const override { return flowersList_.isEmpty(); }
  bool isLastPage() const override { return isLastPage_; }
  // Nothing is kept beyond this screen: every failure shows the retry view.
  bool isHasCache() const override { return false; }
  // The list is replaced as a whole with each answer; nothing more to rebuild.
  void transformViewModel() override {}

 private:
  void takePage(const Page& page);

  QString starId_;
  Subject<int, NoError> cancelled_;
  RequestCommand requestFlowersListCommand_;
  CancelCommand cancelRequestFlowersListCommand_;
  QList<std::shared_ptr<GiveFlower>> flowersList_;
  qint64 offset_ = 0;
  bool isLastPage_ = false;
};
