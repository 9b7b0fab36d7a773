#pragma once

// The two first-entry marks that keep the welcome guide and the star's greeting to one showing.
// Loaded from the user defaults when first used, written through on every set.
class FirstMarkManage {
 public:
  static FirstMarkManage& sharedInstance();

  bool isNotFirstEnterMainActivity() const { return isNotFirstEnterMainActivity_; }
  void setNotFirstEnterMainActivity(bool value);
  bool isNotFirstEnterStarHomepageActivity() const { return isNotFirstEnterStarHomepageActivity_; }
  void setNotFirstEnterStarHomepageActivity(bool value);

  FirstMarkManage(const FirstMarkManage&) = delete;
  FirstMarkManage& operator=(const FirstMarkManage&) = delete;

 private:
  FirstMarkManage();
  bool isNotFirstEnterMainActivity_ = false;
  bool isNotFirstEnterStarHomepageActivity_ = false;
};
