/*
 * Sends the registration form or a Weibo identity to the server, reading the values when the
 * command runs, so they must be set before that. Each request has its own cancel subject, so
 * ending one leaves the other alone.
 */
#include "CoreLib/ViewModels/RegisterViewModel.h"

#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

// The class declares both subjects ahead of the commands, so they are already constructed when
// cancelling() receives them here; keep that order.
RegisterViewModel::RegisterViewModel(QObject* parent)
    : VerifyCodeFormViewModel(parent),
      requestRegisterCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(
                   this, std::make_shared<RegisterNetRequestBean>(phoneNumber(), password(), verifyCode()))
            .takeUntil(registerCancelled_.asSignal());
      }),
      cancelRequestRegisterCommand_(cancelling(registerCancelled_)),
      requestOAuthRegisterCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(
                   this, std::make_shared<OauthLoginNetRequestBean>(kSinaWeiboPlatform, uid_, token_, datasource_))
            .takeUntil(oauthRegisterCancelled_.asSignal());
      }),
      cancelRequestOAuthRegisterCommand_(cancelling(oauthRegisterCancelled_)) {}

RegisterViewModel::~RegisterViewModel() = default;
