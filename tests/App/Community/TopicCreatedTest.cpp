// Topic creation: the name and introduction rules, the submit rule, the icon's preparation, and the
// form against the sample server: the proposed name, typing with and without an input method's
// composition, a real icon upload and its cancellation by a new pick or by leaving, submitting with
// topic type 0, and closing with and without entries.

#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedIconTableViewCell.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicIconImage.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/ProgressImageView.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <optional>

namespace {

const QString kPair = QString::fromUcs4(U"\U0001F31F");  // one character, two UTF-16 units

// Spaces and line breaks are taken out before counting: "a b" leaves two units and passes, "a "
// and " \n星 \n" leave one and fail.
TEST(TopicCreatedRules, NameAndIntroductionNeedTwoCharactersWithoutSpacesOrLineBreaks) {
  const struct {
    QString text;
    bool acceptable;
  } cases[] = {
      {"", false},           {"a", false},       {"a ", false},         {" a\n", false}, {"  ", false},
      {"ab", true},          {"a b", true},      {"星遥", true},        {"星\n遥", true}, {" \n星 \n", false},
      // Counted in UTF-16 units, as the server counts: one character outside the basic plane is two.
      {kPair, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TopicCreatedViewModel::isAcceptableText(c.text), c.acceptable) << c.text.toStdString();
}

// Stripping comes before cutting. A space, thirty letters and a line break make 32 units, yet all
// thirty letters are kept; cutting first would lose one. With 29 letters and a pair the limit of
// 30 falls inside the pair, so the whole pair goes and 29 units remain; with 28 letters the pair
// fits exactly.
TEST(TopicCreatedRules, AnInputKeepsItsTextStrippedAndCutToItsLimit) {
  const QString thirty = QString(30, QLatin1Char('x'));
  const QString fifty = QString(50, QChar(0x661F));
  const struct {
    QString text;
    int limit;
    QString kept;
  } cases[] = {
      {"a b\nc", 30, "abc"},
      {thirty, 30, thirty},
      {thirty + "y", 30, thirty},
      {" " + thirty + "\n", 30, thirty},
      {QString(29, QLatin1Char('x')) + kPair, 30, QString(29, QLatin1Char('x'))},  // never half a character
      {QString(28, QLatin1Char('x')) + kPair, 30, QString(28, QLatin1Char('x')) + kPair},
      {fifty + "尾", 50, fifty},
      {"简 介", 50, "简介"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TopicCreatedViewModel::cleanedInput(c.text, c.limit), c.kept) << c.text.toStdString();
}

// Each refused row spoils one of the three entries. "舞 " shows that the name is judged after
// stripping, so one character and a space do not count as two.
TEST(TopicCreatedRules, SubmittingNeedsTheIconTheNameAndTheIntroduction) {
  const struct {
    const char* icon;
    const char* name;
    const char* intro;
    bool enabled;
  } cases[] = {
      {"f1", "舞台", "精彩瞬间", true}, {"", "舞台", "精彩瞬间", false}, {"f1", "舞", "精彩瞬间", false},
      {"f1", "舞台", "精", false},       {"f1", "舞 ", "精彩", false},    {"f1", "ab", "cd", true},
  };
  for (const auto& c : cases) {
    TopicCreatedViewModel model;
    std::optional<bool> enabled;
    QObject owner;
    // Observing reports the current value at once: the optional is filled before any setter runs,
    // so the check below also proves that the first report came. Later changes overwrite it, and
    // the value after the last setter is the one compared.
    model.requestTopicCreatedCommand().enabled().observe(&owner, [&](const bool& value) { enabled = value; });
    EXPECT_EQ(enabled, false) << "off from the start";
    model.setTopicIconID(QString::fromUtf8(c.icon));
    model.setTopicName(QString::fromUtf8(c.name));
    model.setTopicIntro(QString::fromUtf8(c.intro));
    EXPECT_EQ(enabled, c.enabled) << c.icon << "/" << c.name << "/" << c.intro;
    EXPECT_EQ(model.topicType(), 0);
  }
}

// The width is fixed at 1024 and the height follows the proportions: 200 × 1024 / 320 = 640. The
// square is sized in points, so at a scale of 2 its 100 points become 200 pixels with a device
// pixel ratio of 2.
TEST(TopicIconPreparation, A1024WideJpegOfQuality80AndASquareOf100Points) {
  QTemporaryDir folder;
  QImage thumbnail(320, 200, QImage::Format_RGB32);
  thumbnail.fill(QColor(0x40, 0x90, 0xE0));
  const TopicIconImage icon = TopicIconImage::prepare(thumbnail, 2, folder.path(), TopicIconImage::nextPick());
  ASSERT_TRUE(icon.isValid()) << icon.errorMessage().toStdString();
  EXPECT_EQ(icon.filePath(), folder.filePath("topicIcon.jpg"));
  QImageReader reader(icon.filePath());
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(1024, 640));
  // The bytes are those of the 1024-wide picture written at quality 80.
  QByteArray expected;
  QBuffer buffer(&expected);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(80);
  // Encoding the same picture again with the same writer and quality gives bytes that can be
  // compared exactly, which a size or format check alone would not do for the quality.
  ASSERT_TRUE(writer.write(icon.uploadImage()));
  QFile written(icon.filePath());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), expected);
  EXPECT_EQ(icon.square().size(), QSize(200, 200));
  EXPECT_DOUBLE_EQ(icon.square().devicePixelRatio(), 2.0);

  // A second pick replaces the file.
  QImage tall(100, 300, QImage::Format_RGB32);
  tall.fill(Qt::red);
  const TopicIconImage second = TopicIconImage::prepare(tall, 2, folder.path(), TopicIconImage::nextPick());
  ASSERT_TRUE(second.isValid());
  EXPECT_EQ(QImageReader(second.filePath()).size(), QSize(1024, 3072));

  // A null image, as an unreadable photo would give, ends in an invalid result with an empty path,
  // so callers must test isValid() before using the file.
  const TopicIconImage broken = TopicIconImage::prepare(QImage(), 2, folder.path(), TopicIconImage::nextPick());
  EXPECT_FALSE(broken.isValid());
  EXPECT_TRUE(broken.filePath().isEmpty());
}

// Two quick picks are prepared side by side on the pool and may finish in either order; the file
// the upload reads must end up with the later pick's picture whichever write comes last.
TEST(TopicIconPreparation, AnEarlierPickFinishingLastLeavesTheLaterPictureInTheFile) {
  QTemporaryDir folder;
  // The pick numbers are drawn in order but prepared in reverse below, which reproduces the late
  // finish without threads or timing. The number, not the moment of writing, decides which picture
  // may stay.
  const quint64 earlier = TopicIconImage::nextPick();
  const quint64 later = TopicIconImage::nextPick();
  QImage blue(320, 320, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  QImage red(320, 320, QImage::Format_RGB32);
  red.fill(Qt::red);

  const TopicIconImage second = TopicIconImage::prepare(blue, 2, folder.path(), later);
  ASSERT_TRUE(second.isValid());
  const TopicIconImage first = TopicIconImage::prepare(red, 2, folder.path(), earlier);
  EXPECT_FALSE(first.isValid()) << "an overtaken pick is neither written nor sent";
  EXPECT_TRUE(first.filePath().isEmpty());

  // The file is read after the overtaken pick has returned, so a red centre would mean it had
  // overwritten the later picture. Bounds are used instead of exact colours because JPEG is lossy.
  const QImage inFile(second.filePath());
  ASSERT_FALSE(inFile.isNull());
  const QColor centre = inFile.pixelColor(inFile.width() / 2, inFile.height() / 2);
  EXPECT_GT(centre.blue(), 200);
  EXPECT_LT(centre.red(), 50);

  // A pick after both writes again.
  const TopicIconImage third = TopicIconImage::prepare(red, 2, folder.path(), TopicIconImage::nextPick());
  ASSERT_TRUE(third.isValid());
  EXPECT_GT(QImage(third.filePath()).pixelColor(10, 10).red(), 200);
}

// Runs the form against the sample server with a logged-in user. The screen and the seams are
// optionals so that SetUp can create them after the server fixture is up and TearDown can drop
// them before it goes down.
class TopicCreatedForm : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    screen.emplace();
    seams.emplace();
    // The login manager is a shared instance that outlives the test, so the seams only borrow it
    // and must not delete it.
    seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
    QApplication::setActiveWindow(&screen->window());
    root = new ViewController;
    screen->window().setRootViewController(root);
    screen->advance(100);
    ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  }
  // The order matters. The screens go first, then queued work runs, then the background pool is
  // awaited, since an icon may still be in preparation there. Only then are the login and the
  // navigation rules, which outlive a single test, put back, and the seams, the screen and the
  // server taken down.
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    GlobalQueue::waitForIdle();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    ViewController::setRules(nullptr);
    seams.reset();
    screen.reset();
    SampleServerFixture::TearDown();
  }
  // The proposed name has to be set before presenting, so that the form finds it when it is built.
  // The advance carries the animated presentation to its end. The pointer is good only while the
  // form is presented.
  TopicCreatedViewController* open(const QString& keyword) {
    auto* form = new TopicCreatedViewController;
    form->setTopicTitle(keyword);
    root->presentViewController(form, true);
    screen->advance(1000);
    return form;
  }
  // Writes a real JPEG, because LocalPhoto is given a path here. The counter gives each photo its
  // own name, IMG_1.jpg, IMG_2.jpg and so on, so a second pick does not overwrite the first one's
  // source.
  std::shared_ptr<LocalPhoto> libraryPhoto(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pictures.filePath(QStringLiteral("IMG_%1.jpg").arg(++photoCount));
    image.save(path, "jpeg");
    return std::make_shared<LocalPhoto>(PhotoAsset(path));
  }
  // Types as a person does: ASCII by keys, anything else committed by an input method.
  void type(TextView* input, const QString& text) {
    input->becomeFirstResponder();
    bool ascii = true;
    // One character at or above 0x80 sends the whole text through the input method path, since
    // simulated key clicks suit plain ASCII only.
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      QTest::keyClicks(input->editor(), text);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(input->editor(), &commit);
    }
    screen->advance(10);
  }
  // The handle can be null as long as no upload has been started, so it is tested before it is
  // asked.
  static bool uploading(TopicCreatedViewController* form) {
    return form->uploadTopicIconRequestHandle() && form->uploadTopicIconRequestHandle()->isBusy();
  }
  // Returns the first sheet that is showing, or null. Visibility is tested because a dismissed
  // sheet may still be a child of the window.
  ActionSheet* sheet() {
    for (ActionSheet* s : screen->window().findChildren<ActionSheet*>())
      if (s->isVisibleSheet()) return s;
    return nullptr;
  }
  QStringList toasts() {
    return shownToasts(&screen->window());
  }

  std::optional<ScreenFixture> screen;
  std::optional<ScopedEngineSeams> seams;
  ViewController* root = nullptr;
  QTemporaryDir pictures;
  int photoCount = 0;
};

TEST_F(TopicCreatedForm, TheProposedNameGetsTheRuleTypingWouldGiveIt) {
  const QString keyword = QStringLiteral(" 舞台 瞬间\n") + QString(40, QLatin1Char('x'));
  TopicCreatedViewController* form = open(keyword);
  // Stripping leaves 4 characters and 40 letters, 44 units; the cut at 30 keeps the 4 characters
  // and 26 letters. The field and the model must agree on the result.
  const QString kept = QStringLiteral("舞台瞬间") + QString(26, QLatin1Char('x'));
  EXPECT_EQ(form->nameCell()->inputTextView()->text(), kept);
  EXPECT_EQ(form->viewModel()->topicName(), kept);
  EXPECT_EQ(form->viewModel()->topicIntro(), QString());
  EXPECT_FALSE(form->rightBarButton()->isEnabled());
  // With a name entered, closing asks first; "取消" stays.
  form->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  screen->advance(500);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->title(), "话题尚未创建，确定要退出吗?");
  // The cancel button is the last one, hence the count less one. The form stays presented after
  // it, which is why the closing button can be pressed a second time below.
  sheet()->dismissWithClickedButtonIndex(sheet()->numberOfButtons() - 1, true);
  screen->advance(1000);
  EXPECT_EQ(root->presentedViewController(), form);
  form->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  screen->advance(500);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->buttonTitleAtIndex(0), "确认");
  sheet()->dismissWithClickedButtonIndex(0, true);
  screen->advance(1000);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// With no name, introduction or icon there is nothing to lose, so no sheet comes up and the form
// leaves directly.
TEST_F(TopicCreatedForm, AnEmptyFormClosesAtOnce) {
  TopicCreatedViewController* form = open(QString());
  form->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  screen->advance(1000);
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(TopicCreatedForm, TypingDropsSpacesOnceTheCompositionEndsAndCutsAtTheLimit) {
  TopicCreatedViewController* form = open(QString());
  NMJSTextView* name = form->nameCell()->inputTextView();
  type(name, QStringLiteral("a b"));
  EXPECT_EQ(name->text(), "ab");
  // While the input method composes, the spaces of the composition stay.
  QInputMethodEvent composing(QStringLiteral("xing yao"), {});
  QApplication::sendEvent(name->editor(), &composing);
  screen->advance(10);
  EXPECT_TRUE(name->hasMarkedText());
  EXPECT_TRUE(name->text().contains(QStringLiteral("xing yao")));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("星 遥"));
  QApplication::sendEvent(name->editor(), &commit);
  screen->advance(10);
  EXPECT_EQ(name->text(), "ab星遥");
  EXPECT_EQ(form->viewModel()->topicName(), "ab星遥");

  NMJSTextView* intro = form->introCell()->inputTextView();
  // Sixty characters are committed in one go, so the cut to 50 has to work on a whole insertion
  // and not just on single keys.
  type(intro, QString(60, QChar(0x661F)));
  EXPECT_EQ(intro->text(), QString(50, QChar(0x661F)));
  EXPECT_EQ(form->viewModel()->topicIntro(), QString(50, QChar(0x661F)));
  // The row grew with its lines.
  const qreal introHeight = form->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height();
  EXPECT_GT(introHeight, form->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)).height());
  EXPECT_TRUE(intro->isFirstResponder()) << "growing keeps the keyboard";
}

TEST_F(TopicCreatedForm, AnUploadedIconWithNameAndIntroductionSubmitsWithTypeZero) {
  TopicCreatedViewController* form = open(QStringLiteral("舞台 瞬间"));
  type(form->introCell()->inputTextView(), QStringLiteral("记录每一场"));
  EXPECT_FALSE(form->rightBarButton()->isEnabled()) << "no icon yet";
  // Starts the whole chain: the picture is prepared on the pool, uploaded to the sample server,
  // and the returned id is stored in the model. The id is the last step, so waiting for it covers
  // the others; on a timeout the toasts are printed to show why.
  form->didPickPhotos({libraryPhoto(QSize(480, 360), QColor(0x40, 0x90, 0xE0))});
  ASSERT_TRUE(settle(*screen, [&] { return !form->viewModel()->topicIconID().isEmpty(); }))
      << toasts().join(",").toStdString();
  EXPECT_FALSE(form->topicCreatedIconTableViewCell()->image().isNull());
  EXPECT_TRUE(form->rightBarButton()->isEnabled());

  // The form goes once it closes.
  const QString iconId = form->viewModel()->topicIconID();
  form->rightBarButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_TRUE(form->hud()->isShowing());
  // The form may be read here because it is still presented while the command runs. After the
  // transition that follows, it must not be touched, so the remaining checks use root, the toasts
  // and the server's record.
  ASSERT_TRUE(settle(*screen, [&] { return !form->viewModel()->requestTopicCreatedCommand().executing().get(); }));
  screen->advance(qint64(ViewController::kTransitionDuration * 1000));  // the answered form leaves
  ASSERT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(toasts(), QStringList{"话题提交成功"});
  const auto sent = server().requestsTo(QStringLiteral("createtopic"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().fields.value(QStringLiteral("topicName")), "舞台瞬间");
  EXPECT_EQ(sent.front().fields.value(QStringLiteral("topicIntro")), "记录每一场");
  EXPECT_EQ(sent.front().fields.value(QStringLiteral("topicType")), "0");
  EXPECT_EQ(sent.front().fields.value(QStringLiteral("topicIcon")), iconId);
}

TEST_F(TopicCreatedForm, ANewPickCancelsTheRunningUploadAndAnEarlierPickNeverLands) {
  TopicCreatedViewController* form = open(QStringLiteral("舞台"));
  // The delay keeps the first upload busy long enough for the second pick to meet it; with a quick
  // answer there would be nothing to cancel.
  server().answerAfterDelay(QStringLiteral("uploadimage"), 3000);
  form->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::red)});
  ASSERT_TRUE(settle(*screen, [&] { return uploading(form); }));
  // The form will hold the second upload's handle later on, so the first one is kept here to ask
  // it directly.
  const NetRequestHandle first = form->uploadTopicIconRequestHandle();

  form->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::green)});
  EXPECT_FALSE(first->isBusy()) << "the first upload stops at once";
  EXPECT_EQ(form->viewModel()->topicIconID(), QString());
  // The first pick's picture, prepared late, is neither shown nor sent.
  QImage late(10, 10, QImage::Format_RGB32);
  late.fill(Qt::red);
  // Hands the form a result under pick number 1, which is older than the current pick, as a slow
  // preparation would. It has to be dropped by its number alone, because nothing in the picture
  // shows that it is out of date.
  form->iconPrepared(1, late, QString(), QString());
  EXPECT_NE(form->topicCreatedIconTableViewCell()->image(), late);
  server().clearOverrides();
  ASSERT_TRUE(settle(*screen, [&] { return !form->viewModel()->topicIconID().isEmpty(); }));
  const QImage shown = form->topicCreatedIconTableViewCell()->image();
  ASSERT_FALSE(shown.isNull());
  // Tells the two photos apart: pure green has a full green channel, while the red photo of the
  // first pick would have almost none.
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2).green(), 255);
  EXPECT_TRUE(toasts().isEmpty()) << "a cancelled upload says nothing";
}

TEST_F(TopicCreatedForm, LeavingTheScreenCancelsTheUpload) {
  TopicCreatedViewController* form = open(QStringLiteral("舞台"));
  server().answerAfterDelay(QStringLiteral("uploadimage"), 3000);
  form->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::blue)});
  ASSERT_TRUE(settle(*screen, [&] { return uploading(form); }));
  // With name and introduction both acceptable, the missing icon id is the one thing left that can
  // keep the submit button off after the upload is cancelled.
  type(form->introCell()->inputTextView(), QStringLiteral("记录每一场演出"));
  // Part of the way up, as the upload reports it.
  form->topicCreatedIconTableViewCell()->setProgress(0.45, false);
  screen->saveScreenshot(QStringLiteral("topic-created-uploading"));
  // Covering the form with another screen counts as leaving it, although the form is still
  // presented underneath. This one comes without animation, so a short advance is enough.
  auto* cover = new ViewController;
  form->presentViewController(cover, false);
  screen->advance(100);
  EXPECT_FALSE(uploading(form));
  EXPECT_EQ(form->viewModel()->topicIconID(), QString());
  EXPECT_FALSE(form->topicCreatedIconTableViewCell()->image().isNull()) << "the picture stays as far as it got";
  EXPECT_FALSE(form->rightBarButton()->isEnabled());
}

TEST_F(TopicCreatedForm, AFailedUploadSaysWhyAndKeepsSubmitOff) {
  TopicCreatedViewController* form = open(QStringLiteral("舞台"));
  type(form->introCell()->inputTextView(), QStringLiteral("jianjie"));
  // The request itself succeeds, but the body carries status 0 and a message. The message must
  // reach the user unchanged.
  server().answerStatus(QStringLiteral("uploadimage"), 0, QStringLiteral("图片上传失败"));
  form->didPickPhotos({libraryPhoto(QSize(300, 300), Qt::green)});
  // The wait is for the toast, since a failed upload never yields an id to wait for.
  ASSERT_TRUE(settle(*screen, [&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{"图片上传失败"});
  EXPECT_EQ(form->viewModel()->topicIconID(), QString());
  EXPECT_FALSE(form->rightBarButton()->isEnabled());
}

// The first baseline of a one-font label, in window points: Label centres its lines in its
// contents rectangle, so the first line's top is found from the height the lines take.
qreal topicFormLabelBaseline(Label* label, QWidget* window) {
  const QRectF area = label->contentsRect();
  const qreal linesHeight = label->textRectForBounds(area, label->numberOfLines()).height();
  // The spare height is halved and rounded down to a whole point: with an area of 30 and lines
  // taking 17, the text starts 6 below the top, not 6.5.
  const qreal top = label->mapTo(window, area.topLeft().toPoint()).y() + std::floor((area.height() - linesHeight) / 2);
  return top + QFontMetricsF(label->font()).ascent();
}

// The first baseline of what a person typed, in window points.
qreal topicFormTextBaseline(NMJSTextView* input, QWidget* window) {
  QTextEdit* editor = input->editor();
  // A cursor made from the document stands at its start, so this is the first line wherever the
  // person's own cursor is. The rectangle is relative to the viewport, so the mapping below starts
  // there and not at the editor.
  const QRect line = editor->cursorRect(QTextCursor(editor->document()));
  return editor->viewport()->mapTo(window, line.topLeft()).y() + QFontMetricsF(editor->font()).ascent();
}

// Each row's title reads on one line with its field: with the placeholder while the field is
// empty, with the typed text once there is some.
TEST_F(TopicCreatedForm, EachTitleSharesItsFieldsBaseline) {
  TopicCreatedViewController* form = open(QString());
  screen->saveScreenshot(QStringLiteral("topic-created-empty"));
  for (TopicCreatedDetailsTableViewCell* cell : {form->nameCell(), form->introCell()}) {
    SCOPED_TRACE(cell->titleLable()->text().toStdString());
    const qreal title = topicFormLabelBaseline(cell->titleLable(), &screen->window());
    ASSERT_TRUE(cell->inputTextView()->placeholderLabel()->isVisible());
    EXPECT_NEAR(topicFormLabelBaseline(cell->inputTextView()->placeholderLabel(), &screen->window()), title, 1.0);
  }
  type(form->nameCell()->inputTextView(), QStringLiteral("stage"));
  screen->advance(100);
  // Typed text starts 2 points above where the text view draws its placeholder.
  EXPECT_NEAR(topicFormTextBaseline(form->nameCell()->inputTextView(), &screen->window()),
              topicFormLabelBaseline(form->nameCell()->titleLable(), &screen->window()), 2.5);
}

TEST_F(TopicCreatedForm, HalfFilledLooksRight) {
  TopicCreatedViewController* form = open(QStringLiteral("舞台瞬间"));
  const QImage shot = QImage(screen->saveScreenshot(QStringLiteral("topic-created-half-filled")));
  ASSERT_FALSE(shot.isNull());
  // The three rows show: the icon row at 74 points, the name row white under it.
  const QRectF nameRow = form->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(form->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)).height(), 74);
  ASSERT_GT(nameRow.height(), 30);
  // Row rectangles are in the coordinates of the table's content view, so the mapping starts
  // there. The point lies 5 from the left edge at the row's middle, where the background is
  // expected rather than text.
  const QPoint inNameRow =
      form->tableView()->contentView()->mapTo(&screen->window(), QPoint(5, int(nameRow.center().y())));
  // The screenshot is in device pixels and the mapped point in window points, so it is multiplied
  // by the ratio; at a ratio of 2, x = 5 is read at pixel 10.
  EXPECT_EQ(shot.pixelColor(inNameRow * screen->window().devicePixelRatioF()), QColor(Qt::white));
  // A name alone is not enough: the icon and the introduction are still missing.
  EXPECT_FALSE(form->rightBarButton()->isEnabled());
  EXPECT_EQ(form->nameCell()->titleLable()->text(), "话题名");
  EXPECT_EQ(form->introCell()->inputTextView()->nm_placeholder(), "2-50个字符");
  EXPECT_EQ(form->introCell()->inputTextView()->nm_textAlignment(), Qt::AlignRight);
}

}  // namespace
