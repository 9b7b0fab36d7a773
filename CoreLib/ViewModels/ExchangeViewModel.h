#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>

#include <memory>

class WelfareActivity;
class WelfarePropExchangeNetRespondBean;

// Exchanges props in an exchange activity. Plays two parts: the exchange popup's own instance owns
// the commands; a fresh instance made for each tap of the join button carries the activity and the
// number as the command's input. Each execution yields the answer (whose user record and remaining
// count the engine's answer hook has already applied) or the failure. The exchange is a
// SpendingRequest: it belongs to the application, so a popup removed meanwhile (and this view model
// with it) or a cancel only stops the hearing; the answer still reaches the user's record and the
// activity, and an outcome that is unknown (ErrorBean::isUnknownOutcome) has the user's record asked
// for again. Nothing sends the exchange again. One at a time. Main thread only.
class ExchangeViewModel : public QObject {
 public:
  using Answer = std::shared_ptr<WelfarePropExchangeNetRespondBean>;
  using RequestCommand = Command<std::shared_ptr<ExchangeViewModel>, Answer, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit ExchangeViewModel(QObject* parent = nullptr);

  RequestCommand& requestExchangeCommand() { return requestExchangeCommand_; }
  // Stops hearing the exchange under way: nothing of it arrives here; the request goes on.
  CancelCommand& cancelRequestExchangeCommand() { return cancelRequestExchangeCommand_; }

  std::shared_ptr<WelfareActivity> welfareActivity() const { return welfareActivity_; }
  void setWelfareActivity(std::shared_ptr<WelfareActivity> activity) { welfareActivity_ = std::move(activity); }
  qint64 propNumber() const { return propNumber_; }
  void setPropNumber(qint64 number) { propNumber_ = number; }

 private:
  Subject<int, NoError> cancelled_;
  RequestCommand requestExchangeCommand_;
  CancelCommand cancelRequestExchangeCommand_;
  std::shared_ptr<WelfareActivity> welfareActivity_;
  qint64 propNumber_ = 0;
};
