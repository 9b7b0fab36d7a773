// Profile completion and editing against the sample server: the mode from the user type, the save
// rule of each mode, the avatar upload and its cancellation, saving and leaving.

#include "App/Account/BirthdayViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ProgressImageView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "support/MessageReading/MessageReading.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedPictureEngine/ScopedPictureEngine.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ToastRecorder/ToastRecorder.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

// Users of the sample data: one who has just registered (type 1, no nickname) and an ordinary fan
// ("星光", born 1997-01-01).
const char* const kNewcomerPhone = "13800000003";
const char* const kFanPhone = "13800000001";
// Long enough for a push or pop to have finished: the controllers' duration in seconds turned into
// milliseconds, plus 50 to spare. Checks that nothing was popped wait as long, or a pop still
// sliding would go unnoticed.
constexpr qint64 kTransitionMs = qint64(ViewController::kTransitionDuration * 1000) + 50;

// Text arrives as an input method delivers it, sent to the line edit inside the field without key
// events. It replaces a selection or goes in at the cursor; an empty commit after compose() ends
// the composition and adds nothing.
void commit(TextField* field, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(field->editor(), &event);
}
// Leaves the text in the composing state: Qt shows it in the editor but keeps it out of the line
// edit's text() until it is committed, so the text alone does not tell that typing is under way.
void compose(TextField* field, const QString& text) {
  QInputMethodEvent event(text, {});
  QApplication::sendEvent(field->editor(), &event);
}
// Replaces the whole text, as a person selecting all and typing would.
void retype(TextField* field, const QString& text) {
  // The selection makes the commit replace the old text; without it the new name would be inserted
  // into the old one.
  field->editor()->selectAll();
  commit(field, text);
}

// Reads the server's own data, not what the app believes, so a test can tell that a save was
// really stored. A phone number that no user has gives an empty object, whose values read as empty
// text and 0.
QJsonObject sampleUser(SampleServer& server, const QString& phone) {
  for (const QJsonValue& user : server.dataValue(QStringLiteral("users")).toArray())
    if (user.toObject().value(QStringLiteral("phone")).toString() == phone) return user.toObject();
  return {};
}

// A screenshot's pixel (device scale 2) at the middle of a widget, away from any text on it.
QColor pixelAtCentreOf(const QImage& shot, QWidget* widget) {
  // Halfway across but a fifth of the way down, to keep clear of a caption in the middle. A 100 by
  // 50 widget at (10, 20) gives the window point (60, 30), so pixel (120, 60).
  const QPoint point = widget->mapTo(widget->window(), QPoint(widget->width() / 2, widget->height() / 5)) * 2;
  return shot.pixelColor(point);
}

// The mean colour of a screenshot (device scale 2) over the middle half of a widget.
QColor meanColourOver(const QImage& shot, QWidget* widget) {
  // The corner is doubled to pixels, while the widget's size in points is taken as pixels, which
  // is half of it at scale 2. An 80 by 80 widget at (100, 40) gives the corner (240, 120) and 80
  // by 80 pixels, the middle 40 by 40 points.
  const QRect middle(widget->mapTo(widget->window(), QPoint(widget->width() / 4, widget->height() / 4)) * 2,
                     widget->size());
  qint64 red = 0, green = 0, blue = 0, count = 0;
  for (int y = middle.top(); y <= middle.bottom(); ++y) {
    for (int x = middle.left(); x <= middle.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      red += pixel.red();
      green += pixel.green();
      blue += pixel.blue();
      ++count;
    }
  }
  // An empty widget has no pixels to average. The invalid colour returned here avoids a division
  // by zero, and its channels read 0, so a test asking one channel to lead another by a margin
  // fails.
  if (count == 0) return {};
  return QColor(int(red / count), int(green / count), int(blue / count));
}

// Runs the profile form in a test window against the sample server. A plain root controller lies
// below the editor, so finding root on top means that the form was left, and finding the editor
// there that it stayed. Interface time moves with screen->advance(); answers from the server are
// awaited with waitUntil().
class MineModifyScreen : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // The optionals let the screen and the seams be built after the base's set-up, in this order;
    // TearDown drops them in reverse before the base's own tear-down.
    screen.emplace();
    seams.emplace();
    // The seams hand out the same LoginManager that the tests read from. It is lent, not owned, as
    // the singleton outlives the fixture.
    seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    // The rules belong to the class and not to one controller, so TearDown has to take them back.
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
    root = new ViewController;
    navigation = new NavigationController(root);
    screen->window().setRootViewController(navigation);
    screen->advance(100);
  }
  void TearDown() override {
    // The order matters: the controllers leave the window first, then the work they left on the
    // clock runs while the clock still exists, then the background queue empties. The user, the
    // rules, the seams and the screen go after that, because late work could still touch them.
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    GlobalQueue::waitForIdle();
    // LoginManager lives as long as the process. A user left in it would reach the next test, and
    // the "nobody" case of MineModifyModes counts on there being none.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    ViewController::setRules(nullptr);
    seams.reset();
    screen.reset();
    SampleServerFixture::TearDown();
  }


  // Pushed as its openers push it: from "Main", nothing set, animated.
  MineModifyViewController* openEditor() {
    // If another class is registered under the identifier, qobject_cast gives null, and the
    // callers' assertions stop the test before the pointer is used.
    auto* editor = qobject_cast<MineModifyViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("MineModifyActivity")));
    if (!editor) return nullptr;
    navigation->pushViewController(editor, true);
    screen->advance(kTransitionMs);
    return editor;
  }

  // A photo of the library as the picker hands it over.
  std::shared_ptr<LocalPhoto> libraryPhoto(QSize size, QColor colour) {
    // A real JPEG on disk in one plain colour, which can be recognised in a screenshot. JPEG is
    // lossy, so tests compare such colours with a margin. The counter gives each photo its own
    // file name, so a second pick does not overwrite the first.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pictures.filePath(QStringLiteral("IMG_%1.jpg").arg(++photoCount));
    image.save(path, "jpeg");
    return std::make_shared<LocalPhoto>(PhotoAsset(path));
  }

  // Picks a photo and waits for its upload to end.
  bool pickAvatar(MineModifyViewController* editor) {
    // Calls the picker's callback directly, without opening a picker. The view model's avatar ID
    // stays empty until an upload succeeds, so a non-empty one marks success and not just the end
    // of the request.
    editor->didPickPhotos({libraryPhoto(QSize(480, 360), QColor(0x40, 0x90, 0xe0))});
    return waitUntil([editor] { return !editor->viewModel()->avatarID().isEmpty(); });
  }

  void tap(QWidget* widget) { screen->tap(widget, widget->rect().center()); }

  // Reads what is on the window now; a toast still waiting its turn is not in the list.
  // ToastRecorder, used further down, notes what was said over time.
  QStringList toasts() {
    return shownToasts(&screen->window());
  }

  std::optional<ScreenFixture> screen;
  std::optional<ScopedEngineSeams> seams;
  ViewController* root = nullptr;
  NavigationController* navigation = nullptr;
  QTemporaryDir pictures;
  int photoCount = 0;
};

TEST_F(MineModifyScreen, CompletionSavesOnlyWithAnAvatarUploadedHereAndANickname) {
  // The mode follows from the logged-in record, so the log-in has to come before the editor opens.
  ASSERT_TRUE(logIn(kNewcomerPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr) << "\"MineModifyActivity\" is not the profile editor";
  EXPECT_EQ(editor->mode(), MineModifyViewController::ModeCompletion);
  EXPECT_EQ(editor->title(), QStringLiteral("完善资料"));
  EXPECT_TRUE(editor->invitatoryView()->isVisible());
  EXPECT_TRUE(editor->niceNameTextField()->text().isEmpty());
  EXPECT_EQ(editor->birthdayTextField()->text(), QStringLiteral("1997-01-01"));
  // The record has an avatar, but none was uploaded here.
  EXPECT_FALSE(editor->saveButton()->isEnabled());
  // No way back: the back action and the swipe do nothing.
  editor->goBackAction();
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_FALSE(editor->gestureRecognizerShouldBegin(nullptr));

  ASSERT_TRUE(pickAvatar(editor));
  // Kept now because the save below pops and deletes the editor, and the ID is needed afterwards
  // to compare with what was sent.
  const QString avatarId = editor->viewModel()->avatarID();
  const auto upload = server().lastRequestTo(QStringLiteral("uploadimage"));
  ASSERT_TRUE(upload);
  const auto image = std::find_if(upload->parts.begin(), upload->parts.end(),
                                  [](const SampleRecordedPart& part) { return part.name == QStringLiteral("image"); });
  ASSERT_NE(image, upload->parts.end());
  EXPECT_EQ(image->contentType, QStringLiteral("image/jpeg"));
  EXPECT_GT(image->size, 0);
  EXPECT_TRUE(editor->modifyAvatarButton()->isEnabled());
  EXPECT_FALSE(editor->progressView()->image().isNull());
  EXPECT_DOUBLE_EQ(editor->progressView()->progress(), 1.0);
  // Two separate checks guard a save: the form enables the button once an avatar is uploaded, even
  // with no nickname, and the request then refuses to go out without one.
  EXPECT_TRUE(editor->saveButton()->isEnabled()) << "an empty nickname field is valid";

  // Saving with no nickname anywhere: the request is refused before it leaves, and said so.
  tap(editor->saveButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  screen->advance(400);
  EXPECT_FALSE(server().lastRequestTo(QStringLiteral("updateuserinfo")));
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_FALSE(editor->hud()->isShowing());
  // Lets the refusal's toast go, so that it is not mixed up with the one of the next save.
  screen->advance(3000);

  // Spaces are dropped from a nickname even between characters: "小 行星" becomes "小行星". The field
  // itself shows the result, so what is seen is what gets sent.
  commit(editor->niceNameTextField(), QStringLiteral("小 行星"));
  EXPECT_EQ(editor->niceNameTextField()->text(), QStringLiteral("小行星"));
  commit(editor->invitatoryTextField(), QStringLiteral(" AB12\n"));
  EXPECT_EQ(editor->invitatoryTextField()->text(), QStringLiteral("AB12"));
  screen->advance(100);
  const QImage shot(screen->saveScreenshot(QStringLiteral("profile-completion")));
  // The uploaded picture (blue) shows where the avatar is.
  EXPECT_NEAR(pixelAtCentreOf(shot, editor->modifyAvatarButton()).blue(), 0xe0, 8);
  // A margin of 8 per channel allows for the JPEG compression and the scaling of the picked
  // colour.
  EXPECT_NEAR(pixelAtCentreOf(shot, editor->modifyAvatarButton()).red(), 0x40, 8);

  // QPointer turns null when the editor is deleted; the raw pointer must not be used once the pop
  // below has run.
  QPointer<MineModifyViewController> watched(editor);
  tap(editor->saveButton());
  // Checked straight after the tap, before any time passes: the HUD and the disabled button leave
  // no gap in which a second save could be started.
  EXPECT_TRUE(editor->hud()->isShowing());
  EXPECT_FALSE(editor->saveButton()->isEnabled()) << "disabled while the save runs";
  ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("保存成功")); }));
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_FALSE(watched) << "popped and gone";

  const auto sent = server().lastRequestTo(QStringLiteral("updateuserinfo"));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->fields.value(QStringLiteral("nickname")), QStringLiteral("小行星"));
  EXPECT_EQ(sent->fields.value(QStringLiteral("userIcon")), avatarId);
  EXPECT_EQ(sent->fields.value(QStringLiteral("invitationCode")), QStringLiteral("AB12"));
  // Midnight in the UTC+8 zone, in milliseconds: 1997-01-01 00:00 UTC is 852076800 seconds, and
  // eight hours earlier is 852048000.
  EXPECT_EQ(sent->fields.value(QStringLiteral("userBirthday")), QStringLiteral("852048000000"));
  const QJsonObject stored = sampleUser(server(), QString::fromLatin1(kNewcomerPhone));
  EXPECT_EQ(stored.value(QStringLiteral("nickname")).toString(), QStringLiteral("小行星"));
  // The request carries the bare ID, while the stored value is longer and ends in it, so the
  // endings are compared.
  EXPECT_TRUE(stored.value(QStringLiteral("userIcon")).toString().endsWith(avatarId));
  // Completing the profile turns the newcomer's type from 1 into 2, and type 2 opens the form in
  // editing mode from then on.
  EXPECT_EQ(stored.value(QStringLiteral("userType")).toInt(), 2);
  EXPECT_EQ(stored.value(QStringLiteral("invitationCode")).toString(), QStringLiteral("AB12"));
  // The record in memory has to be replaced as well, or the app would go on taking the user for a
  // newcomer.
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userType(), UserTypeEnumNormal) << "the answer is the logged-in user now";
  EXPECT_EQ(user->nickname(), QStringLiteral("小行星"));
}

// One edit after another on the same form; after each, whether saving is allowed.
TEST_F(MineModifyScreen, EditingSavesOnlyAValidChange) {
  ASSERT_TRUE(logIn(kFanPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->mode(), MineModifyViewController::ModeEditing);
  EXPECT_EQ(editor->title(), QStringLiteral("修改资料"));
  EXPECT_FALSE(editor->invitatoryView()->isVisible());
  EXPECT_EQ(editor->niceNameTextField()->text(), QStringLiteral("星光"));
  EXPECT_TRUE(editor->gestureRecognizerShouldBegin(nullptr)) << "an ordinary user may swipe back";
  EXPECT_FALSE(editor->saveButton()->isEnabled()) << "nothing changed yet";

  // The steps build on one another and must keep their order: each edit starts from the form as
  // the one before left it.
  struct Step {
    const char* name;
    std::function<void()> edit;
    bool saveEnabled;
  };
  TextField* nickname = editor->niceNameTextField();
  // Measured against the record's "星光": "星光灿烂" differs and may be saved; a composition blocks
  // saving although the name before it was valid; "星 光" loses its space and equals the record
  // again, so there is nothing to save. Choosing a gender is a change by itself and brings saving
  // back.
  const Step steps[] = {
      {"a new nickname", [&] { retype(nickname, QStringLiteral("星光灿烂")); }, true},
      {"a composition in progress", [&] { compose(nickname, QStringLiteral("xing guang")); }, false},
      {"the composition committed as the old name", [&] { commit(nickname, QString()); retype(nickname, QStringLiteral("星 光")); }, false},
      {"an emptied field", [&] { retype(nickname, QString()); }, false},
      {"female chosen", [&] { tap(editor->femaleButton()); }, true},
  };
  for (const Step& step : steps) {
    step.edit();
    EXPECT_EQ(editor->saveButton()->isEnabled(), step.saveEnabled) << step.name;
  }
  EXPECT_EQ(editor->viewModel()->nickname(), QStringLiteral("星光")) << "an emptied field keeps the last name";
  EXPECT_TRUE(editor->femaleButton()->isSelected());
  EXPECT_FALSE(editor->maleButton()->isSelected());

  retype(nickname, QStringLiteral("夜 空"));
  EXPECT_EQ(nickname->text(), QStringLiteral("夜空"));
  screen->advance(100);
  const QImage shot(screen->saveScreenshot(QStringLiteral("profile-editing")));
  // The chosen gender is filled, the other is not.
  EXPECT_EQ(pixelAtCentreOf(shot, editor->femaleButton()).red(), 0xff);
  // The app paints these fills itself and they do not pass through JPEG, so exact values can be
  // compared, unlike the avatar's.
  EXPECT_EQ(pixelAtCentreOf(shot, editor->femaleButton()).green(), 0x6f);
  EXPECT_EQ(pixelAtCentreOf(shot, editor->maleButton()).rgb(), QColor(Qt::white).rgb());

  tap(editor->saveButton());
  ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("保存成功")); }));
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), root);
  const auto sent = server().lastRequestTo(QStringLiteral("updateuserinfo"));
  ASSERT_TRUE(sent);
  // The request leaves out what does not apply: no upload in this visit means no userIcon, and
  // editing mode, which hides the invitation field, sends no code.
  EXPECT_FALSE(sent->fields.contains(QStringLiteral("userIcon"))) << "an unchanged avatar is not sent";
  EXPECT_FALSE(sent->fields.contains(QStringLiteral("invitationCode")));
  // 0 is the value for female, the button tapped above; it travels as text and is stored as a
  // number.
  EXPECT_EQ(sent->fields.value(QStringLiteral("userGender")), QStringLiteral("0"));
  const QJsonObject stored = sampleUser(server(), QString::fromLatin1(kFanPhone));
  EXPECT_EQ(stored.value(QStringLiteral("nickname")).toString(), QStringLiteral("夜空"));
  EXPECT_EQ(stored.value(QStringLiteral("userGender")).toInt(), 0);
}

TEST_F(MineModifyScreen, ARefusedSaveKeepsEverythingAsTyped) {
  ASSERT_TRUE(logIn(kFanPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  // Status 0 is a refusal, and its message becomes the toast word for word. The override has to be
  // in place before the tap that sends the request.
  server().answerStatus(QStringLiteral("updateuserinfo"), 0, QStringLiteral("昵称已被占用"));
  retype(editor->niceNameTextField(), QStringLiteral("穆星遥"));
  tap(editor->saveButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("昵称已被占用")});
  // Half a second more settles a pop or a HUD on its way out before the checks below.
  screen->advance(500);
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_FALSE(editor->hud()->isShowing());
  EXPECT_EQ(editor->niceNameTextField()->text(), QStringLiteral("穆星遥"));
  EXPECT_TRUE(editor->saveButton()->isEnabled()) << "ready for another try";
}

// The toast, the new user record and the end of the HUD must not depend on the editor being alive.
// Tying the save's completion to the screen would lose the first two or leave the HUD over the
// window.
TEST_F(MineModifyScreen, ASaveOutlivesTheScreenAndStillEnds) {
  ASSERT_TRUE(logIn(kFanPhone));
  QPointer<MineModifyViewController> editor = openEditor();
  ASSERT_TRUE(editor);
  retype(editor->niceNameTextField(), QStringLiteral("流星"));
  tap(editor->saveButton());
  // Watched on its own, since the editor that gives access to it is deleted before the save ends.
  QPointer<ProgressHUD> hud = editor->hud();
  ASSERT_TRUE(hud && hud->isShowing());
  // Gone before the answer (Esc while the HUD covers the window, say).
  navigation->popViewControllerAnimated(false);
  screen->advance(100);
  // Unless the editor is really gone by now, the rest proves nothing about a save that outlives
  // it.
  ASSERT_FALSE(editor);

  ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("保存成功")); }));
  EXPECT_EQ(sampleUser(server(), QString::fromLatin1(kFanPhone)).value(QStringLiteral("nickname")).toString(),
            QStringLiteral("流星"));
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->nickname(), QStringLiteral("流星"));
  screen->advance(1000);
  EXPECT_FALSE(hud) << "the HUD goes with the save's end";
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(MineModifyScreen, TheBackButtonAsksOnlyWhenThereIsSomethingToSave) {
  ASSERT_TRUE(logIn(kFanPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  editor->goBackAction();
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), root) << "nothing changed: straight back";

  // The first editor went with its pop and its pointer is stale, so a new one is opened. Tapping a
  // gender is then enough to count as something to save.
  editor = openEditor();
  ASSERT_NE(editor, nullptr);
  tap(editor->maleButton());
  editor->goBackAction();
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), editor);
  ActionSheet* sheet = nullptr;
  // Found by looking through the window's descendants; a sheet that exists but is not showing does
  // not count.
  for (ActionSheet* shown : screen->window().findChildren<ActionSheet*>())
    if (shown->isVisibleSheet()) sheet = shown;
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title(), QStringLiteral("有修改内容,是否要直接退出"));
  ASSERT_EQ(sheet->numberOfButtons(), 2);
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("退出"));
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("取消"));
  // Index 0 is "退出", which leaves and drops the change. The sheet goes without animation, but the
  // pop behind it still needs its transition time.
  sheet->dismissWithClickedButtonIndex(0, false);
  screen->advance(kTransitionMs);
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_FALSE(server().lastRequestTo(QStringLiteral("updateuserinfo"))) << "left without saving";
}

TEST_F(MineModifyScreen, TheKeyboardManagerIsOffWhileTheFormShowsAndAsBeforeAfter) {
  ASSERT_TRUE(logIn(kFanPhone));
  KeyboardManager& keyboard = KeyboardManager::sharedManager();
  // Both starting states are tried, because a form that simply switched the manager on when
  // leaving would pass with the first one alone.
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "on before" : "off before");
    keyboard.setEnable(before);
    MineModifyViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(keyboard.enable());
    editor->goBackAction();
    screen->advance(kTransitionMs);
    ASSERT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(keyboard.enable(), before);
  }
  // The manager is shared by the whole process and the second round leaves it off, so it is
  // switched on again for the tests that follow.
  keyboard.setEnable(true);
}

TEST_F(MineModifyScreen, ACancelledUploadGivesTheAvatarButtonBack) {
  ASSERT_TRUE(logIn(kNewcomerPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  // Holds the upload's answer back for half a second, so that the cover below comes while the
  // upload is still running.
  server().answerAfterDelay(QStringLiteral("uploadimage"), 500);
  editor->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::red)});
  EXPECT_FALSE(editor->modifyAvatarButton()->isEnabled()) << "one pick at a time";
  EXPECT_TRUE(editor->viewModel()->avatarID().isEmpty());
  // The button goes off with the pick itself, but the upload may start later. Covering the screen
  // before it runs would cancel nothing.
  ASSERT_TRUE(waitUntil([editor] { return editor->isUploadingAvatar(); }));

  // Something covers the screen while it uploads: the upload stops.
  auto* cover = new ViewController;
  editor->presentViewController(cover, false);
  screen->advance(100);
  EXPECT_FALSE(editor->isUploadingAvatar());
  EXPECT_TRUE(editor->modifyAvatarButton()->isEnabled());
  // Cancelling takes the form back to before the pick, with no progress, picture or ID. A failed
  // upload differs: it keeps its picture, as a later test checks.
  EXPECT_DOUBLE_EQ(editor->progressView()->progress(), 0);
  EXPECT_TRUE(editor->progressView()->image().isNull());
  EXPECT_TRUE(editor->viewModel()->avatarID().isEmpty());
  cover->dismissViewControllerAnimated(false);
  screen->advance(100);

  // The button works again, and the next upload completes the form.
  server().clearOverrides();
  ASSERT_TRUE(pickAvatar(editor));
  EXPECT_TRUE(editor->saveButton()->isEnabled());
}

// The heartbeat replaces the record every minute while the form shows. A picked avatar stays where
// the avatar is, and the save sends it; with nothing picked, the record's avatar shows, the server's
// new one when it has changed.
TEST_F(MineModifyScreen, ARecordRefreshKeepsAPickedAvatarInViewAndShowsTheRecordsOtherwise) {
  ScopedFreshSingleton<HeartbeatManage> heartbeat;
  ScopedPictureEngine pictureEngine;
  // The services get the same LoginManager as the screens, so that the record the heartbeat
  // replaces is the one the form reads.
  seams->useServicesSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
  ASSERT_TRUE(logIn(kFanPhone));
  const QString fanId = LoginManager::sharedInstance().loginUserId();
  HeartbeatManage::sharedInstance().start();
  // Moves the clock by one heartbeat interval and waits until LoginManager holds another record.
  // The objects are compared, not their contents, so a refresh that brings equal values counts
  // too.
  const auto refreshed = [this] {
    const auto before = LoginManager::sharedInstance().latestLoginNetRespondBean();
    screen->advance(HeartbeatManage::kIntervalMs);
    return waitUntil([&] { return LoginManager::sharedInstance().latestLoginNetRespondBean() != before; });
  };
  const auto pinkAvatarOnServer = [this, &fanId] {
    server().updateData([&fanId](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (QJsonValueRef user : users) {
        // Qt's JSON values are copies: the changed record has to go back into the array and the
        // array back into the data, or the server would keep the old avatar.
        QJsonObject record = user.toObject();
        if (record.value(QStringLiteral("id")).toString() != fanId) continue;
        record[QStringLiteral("userIcon")] = QStringLiteral("{site}/files/images/avatar2.png");
        user = record;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  };

  {
    SCOPED_TRACE("nothing picked");
    MineModifyViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Changed after the form has opened, so the new avatar has to reach it through the refresh and
    // not through the opening.
    pinkAvatarOnServer();
    ASSERT_TRUE(refreshed());
    // The address can change before the picture has loaded, so both are awaited; otherwise the
    // screenshot could be taken too early.
    ASSERT_TRUE(waitUntil([editor] {
      return editor->avatarImageView()->imageURL().path().endsWith(QStringLiteral("avatar2.png")) &&
             !editor->avatarImageView()->image().isNull();
    }));
    screen->advance(100);
    const QImage shot(screen->saveScreenshot(QStringLiteral("profile-editing-record-avatar-after-refresh")));
    // A drawn avatar varies from pixel to pixel, so its average is judged, and a lead of more than
    // 40 rules out a chance difference.
    const QColor shown = meanColourOver(shot, editor->modifyAvatarButton());
    EXPECT_GT(shown.red(), shown.blue() + 40) << "the server's new, pink avatar";
    EXPECT_FALSE(editor->isPickedAvatarShown());
    editor->goBackAction();
    screen->advance(kTransitionMs);
  }

  SCOPED_TRACE("a picked avatar");
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  // Green, because the record's avatar is pink by now: the averages below cannot confuse the two.
  editor->didPickPhotos({libraryPhoto(QSize(480, 360), QColor(0x20, 0x80, 0x30))});
  ASSERT_TRUE(waitUntil([editor] { return !editor->viewModel()->avatarID().isEmpty(); }));
  const QString avatarId = editor->viewModel()->avatarID();
  // The refresh falls between the upload and the save, just when a new record could overwrite the
  // pick.
  ASSERT_TRUE(refreshed());
  screen->advance(400);  // the reveal's animation, and the record's avatar loaded again
  const QImage shot(screen->saveScreenshot(QStringLiteral("profile-editing-picked-avatar-after-refresh")));
  const QColor shown = meanColourOver(shot, editor->modifyAvatarButton());
  EXPECT_GT(shown.green(), shown.red() + 40) << "the picked, green picture";
  EXPECT_GT(shown.green(), shown.blue() + 40) << "the picked, green picture";
  EXPECT_TRUE(editor->isPickedAvatarShown());
  ASSERT_TRUE(editor->saveButton()->isEnabled()) << "the picked avatar is still to be saved";

  tap(editor->saveButton());
  ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("保存成功")); }));
  const auto sent = server().lastRequestTo(QStringLiteral("updateuserinfo"));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->fields.value(QStringLiteral("userIcon")), avatarId);
  EXPECT_TRUE(sampleUser(server(), QString::fromLatin1(kFanPhone)).value(QStringLiteral("userIcon")).toString().endsWith(avatarId));
  // The test started the heartbeat, so it stops it; TearDown does not.
  HeartbeatManage::sharedInstance().stop();
}

TEST_F(MineModifyScreen, AFailedUploadSaysWhyAndKeepsSavingOff) {
  ASSERT_TRUE(logIn(kNewcomerPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  server().answerStatus(QStringLiteral("uploadimage"), 0, QStringLiteral("图片上传失败"));
  editor->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::green)});
  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("图片上传失败")});
  EXPECT_TRUE(editor->modifyAvatarButton()->isEnabled());
  EXPECT_TRUE(editor->viewModel()->avatarID().isEmpty());
  EXPECT_FALSE(editor->progressView()->image().isNull()) << "the round picture stays";
  // Completion mode asks for the ID of an uploaded avatar; the picture still in view does not
  // count.
  EXPECT_FALSE(editor->saveButton()->isEnabled());
}

// An avatar upload's failure and a save's success right after it are about different things: the
// failure is read for its whole time, and "保存成功" after it for its own, never one over the other.
TEST_F(MineModifyScreen, AFailedUploadsToastIsReadAndThenTheSavesSuccess) {
  // An ordinary fan is needed here: in editing mode a new nickname allows saving although the
  // upload failed, which completion mode would not.
  ASSERT_TRUE(logIn(kFanPhone));
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  server().answerStatus(QStringLiteral("uploadimage"), 0, QStringLiteral("图片上传失败"));
  const ToastRecorder said;
  // Set up before the first message is raised, so that the message's whole time on the window is
  // measured.
  MessageReading reading(*screen);
  editor->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::green)});
  ASSERT_TRUE(waitUntil([&] { return !said.texts().isEmpty(); }));
  retype(editor->niceNameTextField(), QStringLiteral("夜空"));
  tap(editor->saveButton());
  ASSERT_TRUE(waitUntil([&] { return said.texts().size() == 2; }));
  EXPECT_EQ(said.texts(), QStringList({"图片上传失败", "保存成功"}));
  EXPECT_EQ(toasts(), QStringList{"图片上传失败"}) << "the success waits for its turn";

  // Seven seconds hold both messages one after the other, about 2000 and 3000 ms, with room to
  // spare.
  reading.advance(7000);
  // The fade constant is in seconds. One fade is taken off each expected time, since a fading
  // message is not counted on as readable.
  const qint64 fadeMs = qint64(ProgressHUD::kFadeDuration * 1000);
  EXPECT_GE(reading.readableMs(QStringLiteral("图片上传失败")), 2000 - fadeMs);
  EXPECT_GE(reading.readableMs(QStringLiteral("保存成功")), 3000 - fadeMs);
  EXPECT_EQ(reading.looksWithMessagesOverEachOther(), 0);
  EXPECT_EQ(navigation->topViewController(), root) << "saved";
}

TEST_F(MineModifyScreen, ABirthdayMustBeChosenWhenTheRecordHasNone) {
  // Built by hand without a birthday; the form then has to show an empty field, not a date made
  // from a missing value.
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(QStringLiteral("u1"));
  user->setUserType(UserTypeEnumNormal);
  user->setNickname(QStringLiteral("晚风"));
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  MineModifyViewController* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->birthdayTextField()->text().isEmpty());
  retype(editor->niceNameTextField(), QStringLiteral("晚风吹"));
  EXPECT_FALSE(editor->saveButton()->isEnabled()) << "no birthday shows";

  tap(editor->modifyBirthdayButton());
  screen->advance(400);
  BirthdayViewController* sheet = editor->birthdayViewController();
  ASSERT_EQ(editor->presentedViewController(), sheet);
  // Confirmed without moving the picker, so the date the sheet starts with counts as a choice. The
  // text is compared with the sheet's own date, which keeps the test independent of that start.
  tap(sheet->confirmButton());
  screen->advance(600);
  EXPECT_EQ(editor->presentedViewController(), nullptr);
  EXPECT_EQ(editor->birthdayTextField()->text(), MineModifyViewModel::birthdayText(sheet->viewModel()->date()));
  EXPECT_TRUE(editor->saveButton()->isEnabled());
}

// One user type and the form expected for it. A userType of 0 means here that nobody is logged in;
// the test does not pass it on as a type.
struct ModeCase {
  const char* name;
  int userType;
  MineModifyViewController::Mode mode;
  const char* title;
  bool swipeBack;
};

// No sample server is needed: the mode, the title and the swipe are decided from the record in
// LoginManager.
class MineModifyModes : public testing::TestWithParam<ModeCase> {};

TEST_P(MineModifyModes, TheUserTypeChoosesTheMode) {
  const ModeCase& c = GetParam();
  ScreenFixture screen;
  if (c.userType != 0) {
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QStringLiteral("u1"));
    user->setUserType(UserTypeEnum(c.userType));
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  }
  auto* editor = new MineModifyViewController;
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  navigation->pushViewController(editor, false);
  screen.advance(100);
  EXPECT_EQ(editor->mode(), c.mode);
  EXPECT_EQ(editor->title(), QString::fromUtf8(c.title));
  EXPECT_EQ(editor->gestureRecognizerShouldBegin(nullptr), c.swipeBack);
  // The same order as in the fixture above: controllers out of the window, their pending work,
  // then the user, so that no row inherits the one before.
  screen.window().setRootViewController(nullptr);
  screen.clock().runPending();
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
}

// The ordinary user alone may swipe back: with nobody logged in the editing form shows too, but
// without the swipe. A row's name becomes the end of its test's name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    UserTypes, MineModifyModes,
    testing::Values(ModeCase{"nobody", 0, MineModifyViewController::ModeEditing, "修改资料", false},
                    ModeCase{"incomplete", 1, MineModifyViewController::ModeCompletion, "完善资料", false},
                    ModeCase{"ordinary", 2, MineModifyViewController::ModeEditing, "修改资料", true},
                    ModeCase{"blacklisted", 100, MineModifyViewController::ModeNone, "", false}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
