#include "App/Star/HeadlineViewController.h"

#include "App/Shell/BannerControl.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "Platform/Runtime/Log.h"

#include <QBoxLayout>
#include <QPointer>

void HeadlineViewController::viewDidLoad() {
  PagePlaceholder::viewDidLoad();
  adCell_ = new IndexADTableViewCell;
  adCell_->setFixedHeight(IndexADTableViewCell::kHeight);
  if (auto* column = qobject_cast<QBoxLayout*>(view()->layout())) {
    column->setContentsMargins(0, 0, 0, 0);
    column->insertWidget(0, adCell_);
  }
  QPointer<HeadlineViewController> weakSelf(this);
  adCell_->setTapActionBlock([weakSelf](int index) {
    if (!weakSelf || index < 0 || index >= weakSelf->bannerList_.size()) return;
    BannerControl(weakSelf->bannerList_.at(index)).jumpToControllerFromParentViewController(weakSelf);
  });
  reloadBannerRow();
  requestBanners();
}

// The sign-in state changes with the day and with sign-ins elsewhere: read it each time.
void HeadlineViewController::viewWillAppear(bool animated) {
  PagePlaceholder::viewWillAppear(animated);
  showSigninState();
}

void HeadlineViewController::requestBanners() {
  QPointer<HeadlineViewController> weakSelf(this);
  OwnedNetRequest::request(
      this, std::make_shared<HomepageNetRequestBean>(),
      [weakSelf](const std::shared_ptr<HomepageNetRespondBean>& answer) {
        if (!weakSelf) return;
        weakSelf->bannerList_ = answer->headerlinesbannerList();
        weakSelf->reloadBannerRow();
      },
      [](const ErrorBean& error) { Log::line(QStringLiteral("headline banners: %1").arg(error.errorMessage())); });
}

void HeadlineViewController::reloadBannerRow() {
  if (!adCell_) return;
  adCell_->bindViewModel(bannerList_);
  showSigninState();
}

void HeadlineViewController::showSigninState() {
  if (!adCell_) return;
  const bool notSigned = SigninManage::sharedInstance().signinStateEnum() == SigninStateEnumNotSigned;
  adCell_->setSigninEnum(notSigned ? SigninEnumNotSigned : SigninEnumSigned);
}
