#pragma once

#include "App/Shell/PagePlaceholder.h"

#include <QList>

#include <memory>

class Banner;
class IndexADTableViewCell;

// The headline page, first page of the home container.
// Placeholder until the screen is built: keep the members below, the shell calls them. Until then
// it shows the headline's banner row on top (the home page's banners from the server, the sign-in
// button by today's sign-in state, a tap opening the banner's target), so the home tab shows live
// content; the real page puts that row at the top of its list.
class HeadlineViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit HeadlineViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("HeadlineActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  IndexADTableViewCell* adCell() const { return adCell_; }
  QList<std::shared_ptr<Banner>> bannerList() const { return bannerList_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void requestBanners();
  void reloadBannerRow();
  void showSigninState();

  IndexADTableViewCell* adCell_ = nullptr;
  QList<std::shared_ptr<Banner>> bannerList_;
};
