// Pictures of the composing screens at device scale 2, for a person to look at.
#include "ComposeFixture.h"

#include "App/Community/PostSuccessViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

namespace {

// Checks that the picture was written and has the full window's size: 750 x 1334 pixels are 375 x
// 667 points at scale 2. A failed ASSERT leaves only this helper, so the calling test goes on.
void expectSaved(const QString& path) {
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull()) << path.toStdString();
  EXPECT_EQ(shot.size(), QSize(750, 1334)) << "the window at scale 2";
}

TEST(ComposeScreenshot, TheComposerEmptyAndFull) {
  {
    // The block ends this fixture before the next one starts, so the photo library setting is
    // restored before it is saved again.
    ComposeFixture f;
    f.presentComposer(TopicTitleEnumSelectable, "", "");
    expectSaved(f.screen().saveScreenshot(QStringLiteral("composer-empty")));
  }
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumSelectable, "", "");
  f.type(composer->inputTextView(), QStringLiteral("今天的彩排太顺利了，星遥的新歌好好听！大家一起来打call吧"));
  composer->setTopicId(QStringLiteral("7"));
  composer->setTopicName(QStringLiteral("星遥日常"));
  composer->pictures()->appendPhotos(f.pictures(9));
  // The flag is set straight on the view model, which shows sync as on without a sign-on.
  composer->viewModel().setHasSyncWeibo(true);
  f.settle();
  ASSERT_TRUE(composer->rightBarButton()->isEnabled());
  expectSaved(f.screen().saveScreenshot(QStringLiteral("composer-nine-pictures")));

  // With text and pictures in the composer, closing asks first, and the question is an action
  // sheet.
  f.tapCentre(composer->closeButton());
  f.settle();
  ASSERT_NE(f.sheet(), nullptr);
  expectSaved(f.screen().saveScreenshot(QStringLiteral("composer-close-question")));
}

TEST(ComposeScreenshot, TheTopicRowOnTheKeyboard) {
  // The profile comes before the observer and the fixture, so they start with the phone's keyboard
  // height and are destroyed before it is put back.
  ScopedDeviceProfile phone(DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
  KeyboardObserver keyboard;
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("穆星遥图文帖子"));
  // Typing makes the input first responder, which brings the keyboard up; the pictures are then
  // appended directly, so no picker covers the composer.
  f.type(composer->inputTextView(), QStringLiteral("晚安星遥"));
  composer->pictures()->appendPhotos(f.pictures(2));
  f.settle();
  expectSaved(f.screen().saveScreenshot(QStringLiteral("composer-keyboard-topic-row")));
}

TEST(ComposeScreenshot, TheFirstPostPopupAndTheFeedbackForm) {
  {
    ComposeFixture f;
    auto* popup = qobject_cast<PostSuccessViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main"))
            .instantiateViewControllerWithIdentifier(QStringLiteral("PostSuccessActivity")));
    ASSERT_NE(popup, nullptr);
    f.root()->presentViewController(popup, false);
    popup->setDisableDismissEvent(true);
    f.settle();
    expectSaved(f.screen().saveScreenshot(QStringLiteral("first-post-popup")));
  }
  ComposeFixture f;
  FeedbackViewController* form = f.pushFeedback();
  f.type(form->inputTextView(), QStringLiteral("希望能加一个夜间模式，晚上看星遥的动态不刺眼"));
  form->pictures()->appendPhotos(f.pictures(2));
  f.settle();
  expectSaved(f.screen().saveScreenshot(QStringLiteral("feedback-form")));
}

}  // namespace
