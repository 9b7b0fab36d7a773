/*
 * Puts the post composer and the feedback form on a test window and acts on them as a user would.
 * The constructor points the photo library at a temporary folder before it builds the root screen;
 * the destructor takes the screens down first and restores the library setting last. Presenting,
 * pushing and pressing a sheet button run the screen's clock on afterwards, so callers meet a
 * finished transition, while typing adds no such wait.
 */
#include "ComposeFixture.h"

#include "App/Shell/MainStoryboard.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextView.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextEdit>

ComposeFixture::ComposeFixture() {
  MainStoryboard::registerScreens();
  // The picker lists the fixture's own pictures, never the machine's.
  previousLibrary_ = qgetenv("STARFAN_PHOTO_LIBRARY");
  qputenv("STARFAN_PHOTO_LIBRARY", folder_.path().toLocal8Bit());
  // The focus (and with it the keyboard) goes only to an active window.
  QApplication::setActiveWindow(&screen_.window());
  root_ = new ViewController;
  navigation_ = new NavigationController(root_);
  screen_.window().setRootViewController(navigation_);
  screen_.advance(0);
}

ComposeFixture::~ComposeFixture() {
  // The screens leave first and the clock then runs what they left pending, while the window and
  // the picture folder, both members, still exist.
  screen_.window().setRootViewController(nullptr);
  screen_.clock().runPending();
  // A null value means the variable was not set at all, so it is removed again instead of being
  // left behind empty.
  if (previousLibrary_.isNull())
    qunsetenv("STARFAN_PHOTO_LIBRARY");
  else
    qputenv("STARFAN_PHOTO_LIBRARY", previousLibrary_);
}

PublishPostsViewController* ComposeFixture::presentComposer(quint64 topicTitleEnum, const QString& topicId,
                                                           const QString& topicName, bool showSyncWeibo) {
  composer_ = qobject_cast<PublishPostsViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("PublishPostsActivity")));
  if (!composer_) return nullptr;
  composer_->setTopicTitleEnum(topicTitleEnum);
  composer_->setTopicTypeEnum(1);
  composer_->setShowSyncWeibo(showSyncWeibo);
  composer_->setTopicId(topicId);
  composer_->setTopicName(topicName);
  root_->presentViewController(composer_, true);
  settle();
  return composer_;
}

FeedbackViewController* ComposeFixture::pushFeedback() {
  auto* form = qobject_cast<FeedbackViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                         .instantiateViewControllerWithIdentifier(
                                                             QStringLiteral("FeedbackActivity")));
  if (!form) return nullptr;
  navigation_->pushViewController(form, true);
  settle();
  return form;
}

bool ComposeFixture::isComposerPresented() const {
  // composer_ turns null once the composer is destroyed, so this answers false then too.
  return composer_ && root_->presentedViewController() == composer_;
}

QList<std::shared_ptr<LocalPhoto>> ComposeFixture::pictures(int count) {
  QList<std::shared_ptr<LocalPhoto>> list;
  for (int i = 0; i < count; ++i) {
    QImage image(120, 90, QImage::Format_RGB32);
    // made_ counts on across calls, so a later call neither overwrites earlier files nor restarts
    // the colours: picture 10 gets hue 370 % 360 = 10.
    image.fill(QColor::fromHsv((made_ * 37) % 360, 180, 230));
    const QString path = folder_.filePath(QStringLiteral("photo-%1.jpg").arg(made_++));
    image.save(path);
    list.append(std::make_shared<LocalPhoto>(PhotoAsset(path)));
  }
  return list;
}

void ComposeFixture::type(TextView* input, const QString& text) {
  input->becomeFirstResponder();
  if (text.isEmpty()) return;
  bool ascii = true;
  // A single character from 0x80 up sends the whole text through the input method, Latin letters
  // included.
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(input->editor(), text);
    return;
  }
  // Chinese comes from an input method, committed in one go.
  QInputMethodEvent committing;
  committing.setCommitString(text);
  QApplication::sendEvent(input->editor(), &committing);
}

void ComposeFixture::tapCentre(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }

QStringList ComposeFixture::toasts() const {
  return shownToasts(&const_cast<ScreenFixture&>(screen_).window());
}

ActionSheet* ComposeFixture::sheet() const {
  // A dismissed sheet may still be a child of the window, so only a visible one counts.
  for (ActionSheet* sheet : const_cast<ScreenFixture&>(screen_).window().findChildren<ActionSheet*>()) {
    if (sheet->isVisibleSheet()) return sheet;
  }
  return nullptr;
}

void ComposeFixture::tapSheetButton(const QString& title) {
  ActionSheet* shown = sheet();
  // Without a sheet, or without a button of that title, nothing happens and nothing fails; the
  // caller has to check the outcome.
  if (!shown) return;
  for (int i = 0; i < shown->numberOfButtons(); ++i) {
    if (shown->buttonTitleAtIndex(i) == title) {
      shown->dismissWithClickedButtonIndex(i, true);
      settle();
      return;
    }
  }
}
