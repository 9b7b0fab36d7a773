// A post sent to a server whose answers go wrong: the composer never loses what was written or
// picked, says so in the app's words, and sends once the server answers right again.
#include "ComposeSampleServerFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Media/TopicTitleEnum.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextView.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class PublishPostsMisbehavingServerTest : public ComposeSampleServerFixture {};

TEST_F(PublishPostsMisbehavingServerTest, AFailedSendKeepsTheTextAndPicturesAndTheNextTrySends) {
  const QString words = QStringLiteral("排练日记 kept words");
  for (const char* path : {"uploadimage", "submitactivity"}) {
    for (int kind = SampleFaultKindServerError; kind <= SampleFaultKindWrongTypes; ++kind) {
      SCOPED_TRACE(testing::Message() << path << ": " << SampleMisbehaviour::kindName(SampleFaultKind(kind)).toStdString());
      f.emplace();
      server().clearOverrides();
      server().answerWithFault(QString::fromLatin1(path), SampleFault{SampleFaultKind(kind), 0});
      QPointer<PublishPostsViewController> composer =
          f->presentComposer(TopicTitleEnumFixed, QStringLiteral("2"), QStringLiteral("星遥的声音"), false);
      f->type(composer->inputTextView(), words);
      composer->pictures()->appendPhotos(f->pictures(2));
      f->tapCentre(composer->rightBarButton());
      ASSERT_TRUE(waitForToast()) << "the send never ended";
      for (const QString& toast : f->toasts()) EXPECT_FALSE(looksLikeRawErrorText(toast)) << toast.toStdString();

      // An answer that is no answer at all fails the send; a well-formed one with odd fields may
      // pass, but whatever does not pass keeps everything.
      const bool mustFail = kind <= SampleFaultKindTruncatedJson;
      f->settle();
      if (mustFail) {
        EXPECT_TRUE(f->isComposerPresented());
        EXPECT_NE(f->toasts(), QStringList{"已发送成功"});
      }
      if (!f->isComposerPresented()) continue;
      ASSERT_TRUE(composer);
      EXPECT_EQ(composer->inputTextView()->text(), words);
      EXPECT_EQ(composer->originalImages().size(), 2);
      EXPECT_FALSE(composer->hud()->isShowing());

      server().clearOverrides();
      f->advance(3500);
      ASSERT_TRUE(f->toasts().isEmpty());
      f->tapCentre(composer->rightBarButton());
      ASSERT_TRUE(waitForToast());
      EXPECT_EQ(f->toasts(), QStringList{"已发送成功"});
    }
  }
}

}  // namespace
