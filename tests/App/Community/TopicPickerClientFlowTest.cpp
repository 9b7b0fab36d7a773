// The client as it runs, offscreen against the sample server: a fan writes a post from the fans'
// feed, opens its topic picker with #选择话题# and types at once, while the picker still slides in;
// then closes the picker and types on into the post. No key typed over the picker reaches the post.
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "CoreLib/ViewModels/TopicTitleListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

namespace {

class TopicPickerClientFlow : public RunningClientFlow {
 protected:
  ViewController* top() { return screen().window().topMostViewController(); }

  // The text-and-picture composer as the fans' feed's publish button presents it, in place.
  PublishPostsViewController* composerFromTheFansFeed() {
    client->tapTab(1);
    Button* fansSegment = client->root()->navigationTopicTitleViewViewController()->fansButton();
    if (!fansSegment) return nullptr;
    client->tapCentre(fansSegment);
    FansViewController* fans = client->root()->postBarViewController()->fansViewController();
    if (!fans || !settle([fans] {
          return !fans->viewModel()->requestFansCommand().executing().get() && !fans->fansList().isEmpty();
        }))
      return nullptr;
    screen().advance(500);
    PublishPostsAnimationViewController* button = fans->publishPostsAnimationViewController();
    if (!button) return nullptr;
    client->tapCentre(button->publishImageView());
    screen().advance(400);
    client->tapCentre(button->publishPostsImageView());
    screen().advance(1000);
    return qobject_cast<PublishPostsViewController*>(top());
  }

  // Types `keys` one every 40 ms, from now on.
  void type(const QString& keys) {
    for (const QChar key : keys) {
      screen().pressKey(key.unicode());
      screen().advance(40);
    }
  }
};

TEST_F(TopicPickerClientFlow, KeysTypedAsThePickerSlidesInSearchAndLeaveThePostAsItWas) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  PublishPostsViewController* composer = composerFromTheFansFeed();
  ASSERT_NE(composer, nullptr);
  ASSERT_EQ(composer->topicButton()->title(), PostComposerViewController::kNoTopicTitle);
  composer->inputTextView()->becomeFirstResponder();
  type(QStringLiteral("post"));
  ASSERT_EQ(composer->inputTextView()->text(), "post");

  // The first opening asks for the popular list, and its search field takes the keys as the picker
  // arrives; a second one shows the cached list with the keyboard closed, and the keys reach nothing.
  // Either way the post's text stays as it was.
  const struct {
    const char* opening;
    bool searchFieldTakesTheKeys;
  } openings[] = {{"the first opening, which asks for the popular list", true},
                  {"a second one, from the cached list", false}};
  for (const auto& row : openings) {
    SCOPED_TRACE(row.opening);
    const QString post = composer->inputTextView()->text();
    client->tapCentre(composer->topicButton());
    screen().advance(100);
    auto* picker = qobject_cast<TopicTitleListViewController*>(top());
    ASSERT_NE(picker, nullptr);
    // At 100 and 140 ms, while the picker slides up over the composer.
    type(QStringLiteral("zw"));
    ASSERT_TRUE(composer->isTransitioning()) << "the picker still slides in";
    if (row.searchFieldTakesTheKeys) screen().saveScreenshot(QStringLiteral("topic-picker-typed-while-sliding-in"));
    screen().advance(1000);
    ASSERT_TRUE(settle([picker] { return !picker->viewModel()->requestTopicListCommand().executing().get(); }));
    EXPECT_EQ(composer->inputTextView()->text(), post);
    EXPECT_EQ(picker->searchTextField()->text(), row.searchFieldTakesTheKeys ? QStringLiteral("zw") : QString());
    EXPECT_EQ(picker->searchTextField()->isFirstResponder(), row.searchFieldTakesTheKeys);
    EXPECT_EQ(picker->searchCancelButton()->isHidden(), !row.searchFieldTakesTheKeys)
        << "a text in the field shows the button that clears it";
    if (row.searchFieldTakesTheKeys) {
      screen().saveScreenshot(QStringLiteral("topic-picker-keys-typed-as-it-opened"));
      // Its return key searches: two characters are enough.
      screen().pressKey(Qt::Key_Return);
      EXPECT_EQ(picker->viewModel()->topicType(), TopicTitleListViewModel::ModeSearch);
      ASSERT_TRUE(settle([picker] { return !picker->viewModel()->requestSearchTopicCommand().executing().get(); }));
      screen().advance(1000);  // its HUD fades away
    }

    // Closed without a topic: keys typed as it slides away reach the post's text again.
    client->tapCentre(picker->cancelButton());
    screen().advance(100);
    type(QStringLiteral("ed"));
    screen().advance(1000);
    ASSERT_EQ(top(), composer);
    EXPECT_EQ(composer->inputTextView()->text(), post + "ed");
    EXPECT_EQ(composer->topicButton()->title(), PostComposerViewController::kNoTopicTitle);
  }
}

}  // namespace
