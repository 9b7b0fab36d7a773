// Profile completion through the running client against the sample server: a user who has just
// registered is sent to the editor by the login gate, picks a new avatar from the pictures folder
// through the photo picker, names themself and saves; the server then holds the completed profile.

#include "SampleServerShellFixture.h"
#include "ScopedPicturesFolder.h"

#include "App/Account/MineModifyViewController.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Shell/UserPermissions.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr qint64 kTransitionMs = qint64(ViewController::kTransitionDuration * 1000) + 50;
// A user of the sample data who has registered but not completed the profile.
const char* const kNewcomerPhone = "13800000003";

class ProfileEditFlow : public SampleServerShellFixture {
 protected:
  void TearDown() override {
    GlobalQueue::waitForIdle();  // the avatar's encoding may still run
    SampleServerShellFixture::TearDown();
  }

  // Lets the picker's library listing and thumbnails arrive.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      GlobalQueue::waitForIdle();
      app->advance(0);
    }
  }

  ScopedPicturesFolder pictures{1};
};

TEST_F(ProfileEditFlow, ANewcomerCompletesTheProfileWithAPickedAvatar) {
  ASSERT_TRUE(logIn(kNewcomerPhone));
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(app->root(), [] {});
  app->advance(kTransitionMs);
  auto* editor = qobject_cast<MineModifyViewController*>(app->navigation()->topViewController());
  ASSERT_NE(editor, nullptr) << "the gate pushes profile completion for a type-1 user";
  EXPECT_EQ(editor->mode(), MineModifyViewController::ModeCompletion);

  app->tapCentre(editor->modifyAvatarButton());
  app->advance(kTransitionMs);
  auto* picker = qobject_cast<NMPhotoViewController*>(editor->presentedViewController());
  ASSERT_NE(picker, nullptr) << "the avatar button opens the photo picker";
  EXPECT_EQ(picker->maxPhotos(), 1u);
  settle();
  ASSERT_EQ(picker->photos().size(), 1);
  CollectionView* grid = picker->collectionView();
  app->screen().tap(grid, (grid->frameForItemAtIndexPath({0, 0}).center() - grid->contentOffset()).toPoint());
  app->tapCentre(picker->sureButton());
  app->advance(kTransitionMs);
  EXPECT_EQ(editor->presentedViewController(), nullptr);

  ASSERT_TRUE(waitUntil([editor] { return !editor->viewModel()->avatarID().isEmpty(); }))
      << "the picked avatar is uploaded";
  const QString avatarId = editor->viewModel()->avatarID();

  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("新来的星星"));
  QApplication::sendEvent(editor->niceNameTextField()->editor(), &typed);
  ASSERT_TRUE(editor->saveButton()->isEnabled());
  app->advance(300);  // the round picture's reveal animates
  const QImage shot(app->screen().saveScreenshot(QStringLiteral("profile-completion-in-client")));
  ASSERT_FALSE(shot.isNull());
  // The picked picture shows, round, where the avatar is.
  QWidget* avatar = editor->modifyAvatarButton();
  const QPoint centre = avatar->mapTo(&app->screen().window(), avatar->rect().center()) * 2;
  const QColor shown = shot.pixelColor(centre);
  EXPECT_GT(shown.red(), 200);
  EXPECT_LT(shown.blue(), 90);

  app->tapCentre(editor->saveButton());
  ASSERT_TRUE(waitUntil([] {
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    return user && user->userType() == UserTypeEnumNormal;
  }));
  app->advance(kTransitionMs + 400);
  EXPECT_EQ(app->navigation()->topViewController(), app->root()) << "the editor closes after saving";

  QJsonObject stored;
  for (const QJsonValue& user : server().dataValue(QStringLiteral("users")).toArray())
    if (user.toObject().value(QStringLiteral("phone")).toString() == QLatin1String(kNewcomerPhone)) stored = user.toObject();
  EXPECT_EQ(stored.value(QStringLiteral("nickname")).toString(), QStringLiteral("新来的星星"));
  EXPECT_EQ(stored.value(QStringLiteral("userType")).toInt(), 2);
  EXPECT_TRUE(stored.value(QStringLiteral("userIcon")).toString().endsWith(QStringLiteral("/files/uploads/") + avatarId));
  // The new avatar is served from where the record points.
  EXPECT_TRUE(server().lastRequestTo(QStringLiteral("uploadimage")));
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->userIcon().section('/', -1), avatarId);
}

}  // namespace
