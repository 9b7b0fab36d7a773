/*
 * Loads the star's home page and keeps the parts of the latest answer for the screen. A run of the
 * request command builds a request from starId_, and its answer goes through the transform method;
 * a value sent into cancelled_ ends the run early.
 */
#include "CoreLib/ViewModels/StarViewModel.h"

#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/Models/FlowerListThisWeek.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

StarViewModel::StarViewModel(QString starId, QObject* parent)
    : QObject(parent),
      starId_(std::move(starId)),
      requestStarCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<StarHomePageDetailNetRequestBean>(starId_))
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestStarCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before the screen subscribes: the screen always finds the new values.
  requestStarCommand_.values().subscribe([this](const std::shared_ptr<StarHomePageDetailNetRespondBean>& answer) {
    // A null answer leaves all three parts as they were.
    if (answer) transformViewModelFromStarHomePageDetailNetRespondBean(*answer);
  });
}

StarViewModel::~StarViewModel() = default;

void StarViewModel::transformViewModelFromStarHomePageDetailNetRespondBean(const StarHomePageDetailNetRespondBean& answer) {
  // The parts are assigned without checks, so they always come from the same answer: a null
  // userInfo() replaces an older record instead of mixing two answers.
  userInfo_ = answer.userInfo();
  flowerListThisWeek_ = answer.flowerListThisWeek();
  messageBoard_ = answer.messageBoard();
}
