#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <QObject>

#include <memory>
#include <type_traits>

class BaseModel;

// The form of the engine's requests that screens and view models use. A request belongs to an owner
// (a QObject: the view model, the view controller) and is cancelled when the owner is destroyed,
// so a screen that went away never hears its answers. The answer arrives as the response class its
// request bean names (`using Response = WriteCommentNetRespondBean;`), never as a BaseModel to cast.
//
//   OwnedNetRequest::signalFor(this, std::make_shared<WriteCommentNetRequestBean>(text, posts))
//       .subscribe([](const std::shared_ptr<WriteCommentNetRespondBean>& answer) { ... },
//                  [](const ErrorBean& error) { ... });
//
// An answer of another class than the bean names (a declaration out of step with its bean) is a
// failure with ErrorCodeEnumNoHelper, never a null answer.
class OwnedNetRequest {
 public:
  template <class NetRequestBean>
  using ResponsePtr = std::shared_ptr<typename NetRequestBean::Response>;
  template <class NetRequestBean>
  using ResponseSignal = Signal<ResponsePtr<NetRequestBean>, ErrorBean>;
  template <class NetRequestBean>
  using SuccessedBlock = std::function<void(const ResponsePtr<NetRequestBean>& netRespondBean)>;
  using FailedBlock = SimpleNetworkEngineSingleton::FailedBlock;

  // The engine's cold signal for the bean, typed and bound to the owner: every subscription sends
  // the request; disposing it or destroying the owner cancels it.
  template <class NetRequestBean>
  static ResponseSignal<NetRequestBean> signalFor(QObject* owner, std::shared_ptr<NetRequestBean> netRequestBean) {
    using Response = typename NetRequestBean::Response;
    static_assert(std::is_base_of_v<BaseModel, Response>, "a request bean names its response class");
    const auto untyped = boundSignalFor(owner, std::move(netRequestBean));
    return ResponseSignal<NetRequestBean>::create([untyped](auto s) {
      return untyped.subscribe(
          [s](const std::shared_ptr<BaseModel>& answer) {
            if (auto typed = std::dynamic_pointer_cast<Response>(answer)) {
              s->sendNext(typed);
            } else {
              s->sendError(wrongResponseClass(answer, Response::staticClassInfo().name()));
            }
          },
          [s](const ErrorBean& error) { s->sendError(error); }, [s] { s->sendCompleted(); });
    });
  }

  // The blocks form: sends at once and answers the handle. Destroying the owner cancels the request;
  // no block runs after that. Immediate failures run `failed` before the call returns. An owner that
  // is already gone sends nothing and gets a handle that is never busy.
  template <class NetRequestBean>
  static NetRequestHandle request(QObject* owner, std::shared_ptr<NetRequestBean> netRequestBean,
                                  SuccessedBlock<NetRequestBean> succeeded, FailedBlock failed) {
    using Response = typename NetRequestBean::Response;
    static_assert(std::is_base_of_v<BaseModel, Response>, "a request bean names its response class");
    return boundRequest(
        owner, std::move(netRequestBean),
        [succeeded, failed](const std::shared_ptr<BaseModel>& answer) {
          if (auto typed = std::dynamic_pointer_cast<Response>(answer)) {
            if (succeeded) succeeded(typed);
          } else if (failed) {
            failed(wrongResponseClass(answer, Response::staticClassInfo().name()));
          }
        },
        failed);
  }

 private:
  static SimpleNetworkEngineSingleton::NetRespondBeanSignal boundSignalFor(QObject* owner,
                                                                           NetRequestBeanPtr netRequestBean);
  static NetRequestHandle boundRequest(QObject* owner, NetRequestBeanPtr netRequestBean,
                                       SimpleNetworkEngineSingleton::SuccessedBlock succeeded, FailedBlock failed);
  static ErrorBean wrongResponseClass(const std::shared_ptr<BaseModel>& answer, const QString& expectedClassName);
};
