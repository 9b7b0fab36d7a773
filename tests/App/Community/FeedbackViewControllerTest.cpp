// The feedback form: its send rule, going back, and sending to the sample server.
#include "ComposeSampleServerFixture.h"

#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/PublishPostsAddImageCollectionViewCell.h"
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QTextEdit>

#include <functional>
#include <optional>

namespace {

// The rule counts characters as typed, untrimmed: nine digits are too few, while ten spaces are
// enough. It counts characters and not bytes, as the seven-character Chinese text stays refused
// although its UTF-8 form is 21 bytes long. One picture enables sending whatever the text.
TEST(Feedback, SendIsEnabledByTenCharactersAsTypedOrAPicture) {
  const struct Case {
    const char* text;
    int pictures;
    bool enabled;
  } cases[] = {{"", 0, false},           {"123456789", 0, false}, {"1234567890", 0, true},
               {"          ", 0, true},  {"星遥的歌真好听啊真的", 0, true}, {"星遥的歌真好听", 0, false},
               {"", 1, true},            {"short", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.pictures));
    ComposeFixture f;
    FeedbackViewController* form = f.pushFeedback();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "意见反馈");
    EXPECT_FALSE(form->commitButton()->isEnabled());
    f.type(form->inputTextView(), QString::fromUtf8(c.text));
    // Pictures are added after the text, so the case of five letters and one picture also shows
    // that adding a picture updates the button without another key. Adding none must leave the
    // button as the typing set it.
    form->pictures()->appendPhotos(f.pictures(c.pictures));
    EXPECT_EQ(form->commitButton()->isEnabled(), c.enabled);
  }
}

// Nothing is tapped or typed here: the focus comes from showing the form alone, and the
// placeholder is already hidden while the text is still empty.
TEST(Feedback, TheKeyboardOpensAsTheFormComesIntoView) {
  ComposeFixture f;
  FeedbackViewController* form = f.pushFeedback();
  EXPECT_TRUE(form->inputTextView()->editor()->hasFocus());
  EXPECT_FALSE(form->placeholderTextView()->isVisible());
}

// The back button and the swipe from the left edge are two roads out of one form: both ask the
// same question before anything typed or picked is thrown away.
TEST(Feedback, GoingBackAsksFirstWhenTextOrPicturesWereEntered) {
  const struct Way {
    const char* name;
    std::function<void(ComposeFixture&, FeedbackViewController*)> leave;
  } ways[] = {
      {"back button", [](ComposeFixture& f, FeedbackViewController* form) {
         f.tapCentre(form->navigationItem()->leftBarButtonItem()->view());
       }},
      {"edge swipe", [](ComposeFixture& f, FeedbackViewController*) {
         // The drag starts 5 from the left edge so that it is taken as the edge swipe and not as a
         // drag inside the form.
         f.screen().drag(f.navigation()->view(), {5, 300}, {200, 300});
       }},
  };
  const struct Case {
    const char* name;
    const char* text;
    int pictures;
    bool asks;
  } cases[] = {{"nothing", "", 0, false}, {"a text", "a", 0, true}, {"only pictures", "", 2, true}};
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + " / " + c.name);
      ComposeFixture f;
      FeedbackViewController* form = f.pushFeedback();
      f.type(form->inputTextView(), QString::fromUtf8(c.text));
      form->pictures()->appendPhotos(f.pictures(c.pictures));
      way.leave(f, form);
      f.settle();
      // This has to be an assertion that stops the test, since the lines below use the sheet
      // without checking for null.
      ASSERT_EQ(f.sheet() != nullptr, c.asks);
      // With nothing entered there is no question, and the first attempt has already gone back to
      // the root.
      if (!c.asks) {
        EXPECT_EQ(f.navigation()->topViewController(), f.root());
        continue;
      }
      EXPECT_EQ(f.sheet()->title(), "有修改内容,是否要直接退出");
      if (std::string(way.name) == "edge swipe" && c.pictures > 0) f.screen().saveScreenshot(QStringLiteral("feedback-swipe-asks"));
      f.tapSheetButton(QStringLiteral("取消"));
      f.settle();
      EXPECT_EQ(f.navigation()->topViewController(), form) << "nothing made is thrown away";
      EXPECT_EQ(form->inputTextView()->text(), QString::fromUtf8(c.text));
      EXPECT_EQ(form->originalImages().size(), c.pictures);
      // The same way out is taken a second time after the cancel, which shows that a cancelled
      // attempt leaves the form able to ask again and then to close.
      way.leave(f, form);
      f.settle();
      f.tapSheetButton(QStringLiteral("退出"));
      f.settle();
      EXPECT_EQ(f.navigation()->topViewController(), f.root());
    }
  }
}

TEST(Feedback, TheGridWorksAsTheComposers) {
  ComposeFixture f;
  FeedbackViewController* form = f.pushFeedback();
  form->pictures()->appendPhotos(f.pictures(9));
  // Nine pictures give nine items and not ten: the cell for adding one is gone at that number, so
  // the last item must be a picture.
  EXPECT_EQ(form->collectionView()->numberOfItemsInSection(0), 9);
  EXPECT_EQ(qobject_cast<PublishPostsAddImageCollectionViewCell*>(form->collectionView()->cellForItemAtIndexPath({0, 8})),
            nullptr);
  EXPECT_EQ(form->viewModel().originalImages().size(), 9);
}

class FeedbackSampleServerTest : public ComposeSampleServerFixture {};

// Follows one send in order: swipe allowed, swipe refused while sending, thanks shown, form
// popped. The checks between the tap and the wait for the toast have to stay there, as they
// describe the form while its request is still under way.
TEST_F(FeedbackSampleServerTest, WhileSendingTheSwipeIsRefusedThenTheFormPopsWithItsThanks) {
  FeedbackViewController* form = f->pushFeedback();
  f->type(form->inputTextView(), QStringLiteral("the app is great"));
  form->pictures()->appendPhotos(f->pictures(1));
  // Text and a picture are already entered, and the swipe may still begin, since asking comes
  // later. The refusal below is therefore due to the sending alone.
  EXPECT_TRUE(form->gestureRecognizerShouldBegin(f->navigation()->interactivePopGestureRecognizer()));
  f->tapCentre(form->commitButton());
  EXPECT_FALSE(form->canGestureRecognizer());
  EXPECT_FALSE(form->gestureRecognizerShouldBegin(f->navigation()->interactivePopGestureRecognizer()))
      << "no swipe back while the feedback goes up";
  EXPECT_TRUE(form->hud()->isShowing());
  EXPECT_EQ(form->hud()->parentWidget(), form->naverVC()->view()) << "the HUD covers the bar too";

  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{FeedbackViewController::kSentText});
  const auto sent = server().lastRequestTo("feedback");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->fields.value("text"), "the app is great");
  EXPECT_EQ(sent->fields.value("imageList").split(',').size(), 1);
  // The picture travels in a request of its own, and the feedback request refers to it through
  // imageList.
  EXPECT_EQ(server().requestsTo("uploadimage").size(), 1u);
  // The toast can be up before the pop has finished, so the top controller is read after settling.
  f->settle();
  EXPECT_EQ(f->navigation()->topViewController(), f->root());
}

// The server's own text becomes the toast, and the form stays with what was typed. Swipe and HUD
// must both return to their state before the send, or the user could neither leave nor try again.
TEST_F(FeedbackSampleServerTest, AFailedSendKeepsTheFormAndAllowsTheSwipeAgain) {
  server().answerStatus("feedback", 0, QStringLiteral("服务器开小差了"));
  FeedbackViewController* form = f->pushFeedback();
  // Ten characters, the least that enables the button without a picture.
  f->type(form->inputTextView(), QStringLiteral("1234567890"));
  f->tapCentre(form->commitButton());
  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{"服务器开小差了"});
  f->settle();
  EXPECT_EQ(f->navigation()->topViewController(), form);
  EXPECT_EQ(form->inputTextView()->text(), "1234567890");
  EXPECT_TRUE(form->canGestureRecognizer());
  EXPECT_FALSE(form->hud()->isShowing());
}

}  // namespace
