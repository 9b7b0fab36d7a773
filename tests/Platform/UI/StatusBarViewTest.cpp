#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/UI/StatusBarView.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(StatusBarView, DrawsTheActivityMarkWhileTheIndicatorIsVisible) {
  auto& indicator = NetworkActivityIndicatorManager::sharedManager();
  indicator.setEnabled(true);
  StatusBarView strip;
  strip.resize(375, 20);
  const QImage idle = strip.grab().toImage();
  const QRect besideTheSignal(42, 0, 20, 20);

  indicator.incrementActivityCount();
  EXPECT_TRUE(strip.isShowingNetworkActivity());
  EXPECT_NE(strip.grab().toImage().copy(besideTheSignal), idle.copy(besideTheSignal));

  indicator.decrementActivityCount();
  EXPECT_FALSE(strip.isShowingNetworkActivity());
  EXPECT_EQ(strip.grab().toImage(), idle);
}
