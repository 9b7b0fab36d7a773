#pragma once

#include "Platform/Runtime/Singleton.h"

// The two first-entry marks that keep the welcome guide and the star's greeting to one showing.
// Loaded from the user defaults when first used, written through on every set.
class FirstMarkManage : public Singleton<FirstMarkManage> {
 public:

  bool isNotFirstEnterMainActivity() const { return isNotFirstEnterMainActivity_; }
  void setNotFirstEnterMainActivity(bool value);
  bool isNotFirstEnterStarHomepageActivity() const { return isNotFirstEnterStarHomepageActivity_; }
  void setNotFirstEnterStarHomepageActivity(bool value);


 private:
  friend class Singleton<FirstMarkManage>;
  FirstMarkManage();
  bool isNotFirstEnterMainActivity_ = false;
  bool isNotFirstEnterStarHomepageActivity_ = false;
};
