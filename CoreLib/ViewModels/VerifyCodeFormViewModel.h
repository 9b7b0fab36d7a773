#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class VerificationCodeNetRespondBean;

// What the registration and the password reset pages have in common: the phone number, the SMS
// code and the password as their fields show them, the seconds the SMS-code countdown shows, and
// the request for an SMS code. Setting a value cuts it to its field's length (AccountInputRules),
// so a page writes the cut value back into its field. Main thread only.
class VerifyCodeFormViewModel : public QObject {
 public:
  using VerifyCodeCommand = Command<int, std::shared_ptr<VerificationCodeNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit VerifyCodeFormViewModel(QObject* parent = nullptr);
  ~VerifyCodeFormViewModel() override;

  QString phoneNumber() const { return phoneNumber_.get(); }
  void setPhoneNumber(const QString& phoneNumber);
  const Observable<QString>& phoneNumberObservable() const { return phoneNumber_; }
  QString verifyCode() const { return verifyCode_.get(); }
  void setVerifyCode(const QString& verifyCode);
  const Observable<QString>& verifyCodeObservable() const { return verifyCode_; }
  QString password() const { return password_.get(); }
  void setPassword(const QString& password);
  const Observable<QString>& passwordObservable() const { return password_; }

  // Seconds of the countdown last shown; 0 while none runs.
  qint64 countdown() const { return countdown_.get(); }
  void setCountdown(qint64 countdown) { countdown_.set(countdown); }
  const Observable<qint64>& countdownObservable() const { return countdown_; }

  bool isPhoneNumberValid() const;
  bool isVerifyCodeValid() const;
  bool isPasswordValid() const;

  // Asks the server to send an SMS code to phoneNumber(); one request at a time.
  VerifyCodeCommand& requestVerifyCodeCommand() { return requestVerifyCodeCommand_; }
  // Ends a running code request; nothing is heard of it afterwards.
  CancelCommand& cancelRequestVerifyCodeCommand() { return cancelRequestVerifyCodeCommand_; }

 protected:
  // A cancel command whose execution ends what `trigger` stops.
  static CancelCommand::Producer cancelling(Subject<int, NoError>& trigger);

 private:
  Observable<QString> phoneNumber_;
  Observable<QString> verifyCode_;
  Observable<QString> password_;
  Observable<qint64> countdown_{0};
  Subject<int, NoError> verifyCodeCancelled_;
  VerifyCodeCommand requestVerifyCodeCommand_;
  CancelCommand cancelRequestVerifyCodeCommand_;
};
