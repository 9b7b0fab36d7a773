// The level-up quiz end to end against the sample server: a level-1 fan with full experience opens
// the quiz from the level-up popup, answers everything right, and comes out at level 2 with the
// fan nameplate.

#include "SampleServerShellFixture.h"

#include "App/Account/AnswerResultViewController.h"
#include "App/Account/NameplateViewController.h"
#include "App/Account/QuestionViewController.h"
#include "App/Shell/UpgradePromptViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Question.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/ViewModels/QuestionViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

namespace {

// A level-1 fan of the sample data, short of the experience for level 2.
const char* const kProspectPhone = "13800000002";

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class LevelUpQuizSampleServer : public SampleServerShellFixture {
 protected:

};

TEST_F(LevelUpQuizSampleServer, AProspectPassesTheQuizAndReachesLevelTwoWithTheNameplate) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kProspectPhone)));
  // The record is changed in place below, and the popup is expected to see the new experience
  // through the login manager. No nameplate number may exist yet, or the check after the quiz
  // would prove nothing.
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  ASSERT_EQ(user->level(), 1);
  EXPECT_TRUE(user->codeNumber().isEmpty());
  // The fan's experience reaches the limit: the level-up popup offers the quiz.
  user->setExp(user->expUpperLimit());
  app->advance(2000);
  NotificationCenter::defaultCenter().postNotification(notificationNameForEnum(NotificationNameEnumUserUpgrade));
  app->advance(1000);
  auto* popup = qobject_cast<UpgradePromptViewController*>(topMost(*app));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->bottomButton()->title(ControlStateNormal), "去答题");
  app->tapCentre(popup->bottomButton());
  app->advance(1000);

  auto* quiz = qobject_cast<QuestionViewController*>(topMost(*app));
  ASSERT_NE(quiz, nullptr);
  // The questions come from a real server, so the test waits for the labels rather than advancing
  // by a fixed time.
  ASSERT_TRUE(waitUntil([quiz] { return !quiz->questionLabels().isEmpty(); }));
  // Keeps its own list, because the quiz screen closes after the last answer while the size is
  // still needed for the score.
  const QuestionViewModel::QuestionList questions = quiz->viewModel()->questions();
  ASSERT_FALSE(questions.isEmpty());
  EXPECT_EQ(quiz->progressLabel()->text(), QStringLiteral("当前进度: 1/%1").arg(questions.size()));
  for (const auto& question : questions) {
    // Fetched anew in each round, as every answer replaces the labels on screen.
    const QList<Label*> labels = quiz->questionLabels();
    ASSERT_EQ(labels.first()->text(), question->title());
    // Label 0 is the question and the options follow it. An answer of 1 is therefore label 2, and
    // the list must hold more than 2 labels.
    ASSERT_GT(labels.size(), question->answer() + 1);
    app->tapCentre(labels.at(question->answer() + 1));
  }
  app->advance(1000);

  auto* result = qobject_cast<AnswerResultViewController*>(topMost(*app));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->answerResultEnum(), AnswerResultEnumPassed);
  EXPECT_EQ(result->correctCount(), questions.size());
  // The result popup can appear before the server's reply to the pass request, so the stored user
  // is read again on each try until level 2 arrives.
  ASSERT_TRUE(waitUntil([] {
    const auto now = LoginManager::sharedInstance().latestLoginNetRespondBean();
    return now && now->level() == 2;
  })) << "the pass answer raises the stored user";
  const auto raised = LoginManager::sharedInstance().latestLoginNetRespondBean();
  EXPECT_EQ(raised->codeNumber().size(), 9) << "the sample server issues a nameplate number of nine characters";
  EXPECT_GT(raised->codeNumberIssueDate(), 0);
  EXPECT_FALSE(raised->nameplateShareUrl().isEmpty());
  ASSERT_TRUE(server().lastRequestTo(QStringLiteral("userpasstest")));

  // After a pass, the result's bottom button leads on to the nameplate screen.
  app->tapCentre(result->bottomButton());
  app->advance(1000);
  EXPECT_NE(qobject_cast<NameplateViewController*>(topMost(*app)), nullptr);
}

}  // namespace
