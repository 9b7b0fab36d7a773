#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class GivePropNetRespondBean;

// Gives flowers to the star. The gift command takes the number chosen (its whole part is sent) and
// answers the server's record of the gift; it keeps nothing of it (the user's new record reaches
// the login manager on the way). The gift is a SpendingRequest: it belongs to the application, so a
// popup removed meanwhile (and this view model with it) or a cancel only stops the hearing; the answer
// still reaches the user's record (the flowers owned), and a gift whose outcome is unknown
// (ErrorBean::isUnknownOutcome) has the user's record asked for again. Nothing sends the gift again.
// One gift at a time. Main thread only.
class PresentViewModel : public QObject {
 public:
  using PresentCommand = Command<double, std::shared_ptr<GivePropNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // `receiverId`: the star's account (AppLayerConstant::STAR_ID_OF_MXY()).
  explicit PresentViewModel(QString receiverId, QObject* parent = nullptr);

  QString receiverId() const { return receiverId_; }

  PresentCommand& requestPrsentCommand() { return requestPrsentCommand_; }
  // Stops hearing a running gift (the request goes on); nothing on the popup runs it.
  CancelCommand& cancelRequestPrsentCommand() { return cancelRequestPrsentCommand_; }

 private:
  QString receiverId_;
  Subject<int, NoError> cancelled_;
  PresentCommand requestPrsentCommand_;
  CancelCommand cancelRequestPrsentCommand_;
};
