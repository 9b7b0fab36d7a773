#pragma once

#include <memory>

class Banner;
class ViewController;

// Opens what a tapped banner names, by its category (BannerCategoryEnum): the web page at its
// address (presented), a topic's feed, a post's detail or a welfare activity (pushed on the parent's
// navigation controller). Made for one tap: BannerControl(banner).jumpToControllerFromParentViewController(this).
// There is no router without a banner: the default constructor does not exist.
class BannerControl {
 public:
  // A null banner opens nothing.
  explicit BannerControl(std::shared_ptr<Banner> banner) : banner_(std::move(banner)) {}
  BannerControl() = delete;

  std::shared_ptr<Banner> banner() const { return banner_; }
  void setBanner(std::shared_ptr<Banner> banner) { banner_ = std::move(banner); }

  // An empty web address, a category outside 0 to 6 or a missing parent open nothing; a topic whose
  // content lacks the id, name or type shows a toast instead.
  void jumpToControllerFromParentViewController(ViewController* parent) const;

 private:
  std::shared_ptr<Banner> banner_;
};
