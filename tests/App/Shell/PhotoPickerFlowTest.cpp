/*
 * Drives the photo picker inside the running client: it presents the picker over the top screen,
 * waits for the folder listing, taps two photos and confirms, then checks which files the callback
 * received and that the picker closed itself.
 */
#include "ShellFixture.h"
#include "ScopedPicturesFolder.h"

#include "App/Media/NMPhotoViewController.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kPickerTransitionMs = qint64(ViewController::kTransitionDuration * 1000) + 20;

// The client as it starts, opening its picker from "Main" over the top screen, as the composers
// and profile editing do: the user's pictures folder is listed, two photos are marked and confirmed.
TEST(PhotoPickerFlow, TheClientPicksFromTheUsersPicturesFolder) {
  ScopedPicturesFolder pictures(8);
  ShellFixture app;
  ViewController* top = app.screen().window().topMostViewController();
  ASSERT_NE(top, nullptr);
  auto* picker = qobject_cast<NMPhotoViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("NMPhotoActivity")));
  ASSERT_NE(picker, nullptr);
  picker->setMaxPhotos(9);
  top->presentViewController(picker, true);
  QStringList handedOver;
  // The block fills this list by reference, so it stays empty until the sure button is tapped.
  picker->setTapActionBlock([&handedOver](const NMPhotoViewController::PhotoList& photos) {
    for (const auto& photo : photos) handedOver << QFileInfo(photo->localPhoto().filePath()).fileName();
  });
  // Listing work runs on the global queue and its results arrive when the app advances, so waiting
  // and advancing alternate twice before the photos are counted.
  app.advance(kPickerTransitionMs);
  GlobalQueue::waitForIdle();
  app.advance(0);
  GlobalQueue::waitForIdle();
  app.advance(0);
  ASSERT_EQ(picker->photos().size(), 8);

  CollectionView* grid = picker->collectionView();
  // Row 2 is IMG_5 and row 0 is IMG_7; tapping them in this order shows that the hand-over follows
  // the taps.
  for (int row : {2, 0}) {
    const QPointF centre = grid->frameForItemAtIndexPath({0, row}).center() - grid->contentOffset();
    app.screen().tap(grid, centre.toPoint());
  }
  EXPECT_EQ(picker->sureButton()->title(), "确定(2/9)");
  app.screen().saveScreenshot("photo-picker-in-client");
  app.tapCentre(picker->sureButton());
  app.advance(kPickerTransitionMs);
  EXPECT_EQ(handedOver, (QStringList{"IMG_5.jpg", "IMG_7.jpg"}));
  EXPECT_EQ(top->presentedViewController(), nullptr);
}

}  // namespace
