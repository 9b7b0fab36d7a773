// The login guide's shared model: a fresh model, and page requests that repeat the current page.

#include "CoreLib/ViewModels/LoginGuideViewModel.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LoginGuideViewModel, StartsEmptyOnTheLoginPageValue) {
  LoginGuideViewModel model;
  EXPECT_TRUE(model.phonenumber().isNull());
  EXPECT_TRUE(model.password().isNull());
  EXPECT_FALSE(model.showPassword());
  EXPECT_EQ(model.pageEnum(), LoginGuidePageEnumLogin);
}

TEST(LoginGuideViewModel, EveryPageAssignmentReachesTheObserverEvenAnUnchangedOne) {
  LoginGuideViewModel model;
  QObject owner;
  std::vector<qint64> heard;
  model.pageEnumObservable().observe(&owner, [&](qint64 page) { heard.push_back(page); });
  model.setPageEnum(LoginGuidePageEnumLogin);
  model.setPageEnum(LoginGuidePageEnumRegister);
  model.setPageEnum(LoginGuidePageEnumRegister);
  EXPECT_EQ(heard, (std::vector<qint64>{0, 0, 1, 1}));  // the current value first, then each set
}
