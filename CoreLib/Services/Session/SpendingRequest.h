#pragma once

#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <memory>

class QObject;

// The one way a request that may spend what the user owns (coins, flowers) is sent: a tip, a prop
// exchange, a gift of flowers, taking part in a giveaway. Once sent it may have spent them, so the
// request belongs to the application, not to the screen or view model that sent it: a popup removed
// meanwhile, a view model destroyed or a subscription disposed (a cancel command) only stops the
// hearing. The engine applies the answer all the same (the user's record with the coins and props,
// an exchange's props left: the response side effects), and a failure whose outcome is unknown
// (ErrorBean::isUnknownOutcome: the answer never came or could not be read) asks the server for the
// user's record again, heard or not. Nothing sends the request again by itself.
//
//   SpendingRequest::signalFor(std::make_shared<GivePropNetRequestBean>(...)).takeUntil(cancelled)
//
// A cold signal of the typed answer, as OwnedNetRequest::signalFor answers: each subscription sends
// the request once. The subscriber hears the answer after the engine applied it, and a failure after
// the record was asked for. Main thread only.
class SpendingRequest {
 public:
  template <class NetRequestBean>
  static OwnedNetRequest::ResponseSignal<NetRequestBean> signalFor(std::shared_ptr<NetRequestBean> netRequestBean) {
    using ResponseSignal = OwnedNetRequest::ResponseSignal<NetRequestBean>;
    return ResponseSignal::create([netRequestBean](typename ResponseSignal::SubscriberPtr s) {
      OwnedNetRequest::request(
          owner(), netRequestBean,
          [s](const OwnedNetRequest::ResponsePtr<NetRequestBean>& answer) {
            s->sendNext(answer);
            s->sendCompleted();
          },
          [s](const ErrorBean& error) {
            whenFailed(error);
            s->sendError(error);
          });
      // A disposed subscriber drops its receiver; the request goes on to its end.
      return Disposable();
    });
  }

 private:
  // The application object: the request ends with the process, not with a screen.
  static QObject* owner();
  static void whenFailed(const ErrorBean& error);
};
