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
// the login manager on the way). A gift whose outcome is unknown (ErrorBean::isUnknownOutcome) may have gone:
// the view model asks the server for the user's record again, so the flowers owned are the server's,
// and never sends the gift again itself. One gift at a time. Main thread only.
class PresentViewModel : public QObject {
 public:
  using PresentCommand = Command<double, std::shared_ptr<GivePropNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // `receiverId`: the star's account (AppLayerConstant::STAR_ID_OF_MXY()).
  explicit PresentViewModel(QString receiverId, QObject* parent = nullptr);

  QString receiverId() const { return receiverId_; }

  PresentCommand& requestPrsentCommand() { return requestPrsentCommand_; }
  // Ends a running gift; nothing on the popup runs it.
  CancelCommand& cancelRequestPrsentCommand() { return cancelRequestPrsentCommand_; }

 private:
  QString receiverId_;
  Subject<int, NoError> cancelled_;
  PresentCommand requestPrsentCommand_;
  CancelCommand cancelRequestPrsentCommand_;
};
