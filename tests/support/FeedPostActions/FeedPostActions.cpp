/*
 * Drives a feed as a finger would: the row actions bring a row to the top, tap what it shows, move
 * the screen's clock by hand and check the state that follows. Opening pictures has to come before
 * saving one, since the save works on whatever browser is topmost. A missing control is reported
 * as a failure and ends the action with false, while a failed EXPECT lets the steps after it run.
 */
#include "support/FeedPostActions/FeedPostActions.h"

#include "support/FakeAudioStream/FakeAudioStream.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"

#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/PlayerController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>

#include <functional>

namespace {

ViewController* topMost(RunningClient& client) { return client.screen().window().topMostViewController(); }

// What comes from the server or the disk, waited for as a state, turn by turn.
bool waitFor(ScreenFixture& screen, const std::function<bool()>& done) {
  const QDeadlineTimer deadline(TestEnvironment::kHungAfterMs);
  QElapsedTimer pace;
  pace.start();
  // The condition is asked before the deadline, so a state already reached passes without a turn,
  // and one reached on the last turn still counts.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    screen.waitTurn(pace);
  }
  return true;
}

}  // namespace

TableViewCell* FeedPostActions::cellInSight(RunningClient& client, TableView* table, int row) {
  table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
  client.screen().advance(50);
  // Looked up only after the clock has moved on from the scroll. The callers cast the answer and
  // treat a null as a failure.
  return table->cellForRowAtIndexPath({0, row});
}

bool FeedPostActions::playThenPause(RunningClient& client, FakeAudioStreamFactory& streams, TableView* table, int row,
                                    const QString& postId) {
  PlayerController& player = PlayerController::sharedInstance();
  auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cellInSight(client, table, row));
  if (!voice) {
    ADD_FAILURE() << "row " << row << " is no voice row";
    return false;
  }
  client.tapCentre(voice->playerButton());
  client.screen().advance(100);
  if (!streams.latest()) {
    ADD_FAILURE() << "the play button started no clip";
    return false;
  }
  // Stands in for the platform's news that the clip is loaded; the post is expected to play only
  // after it.
  streams.latest()->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
  client.screen().advance(100);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(postId), PlayerStatusEnumPlaying);
  // The feed reloaded its rows: the button is the row's cell's again.
  voice = qobject_cast<DynamicVoiceTableViewCell*>(cellInSight(client, table, row));
  if (!voice) {
    ADD_FAILURE() << "the voice row went";
    return false;
  }
  client.tapCentre(voice->playerButton());
  client.screen().advance(100);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(postId), PlayerStatusEnumPaused);
  // Read before stop(), which ends the clip in the shared player so that it does not go on into
  // later steps. The answer covers the pause alone; a miss on the playing state is reported by its
  // own EXPECT.
  const bool paused = player.checkUpPlayStatusPlayerId(postId) == PlayerStatusEnumPaused;
  player.stop();
  return paused;
}

bool FeedPostActions::openPictures(RunningClient& client, TableView* table, int row) {
  auto* text = qobject_cast<DynamicTableViewCell*>(cellInSight(client, table, row));
  if (!text || !text->contentImageView()->isVisible()) {
    ADD_FAILURE() << "row " << row << " shows no single picture";
    return false;
  }
  client.tapCentre(reinterpret_cast<QWidget*>(text->contentImageView()));
  // Up once it has arrived (its presentation's time moved by on purpose): a touch on the screens
  // while they move does nothing.
  client.screen().advance(qint64(ViewController::kTransitionDuration * 1000));
  const bool opened = waitFor(client.screen(), [&] {
    auto* browser = qobject_cast<NMPhotoBrowser*>(topMost(client));
    return browser && browser->appearanceState() == ViewController::Appeared;
  });
  EXPECT_TRUE(opened) << "the photo browser came up";
  return opened;
}

bool FeedPostActions::longPressSavesThePicture(RunningClient& client) {
  ScreenFixture& screen = client.screen();
  if (!qobject_cast<NMPhotoBrowser*>(topMost(client))) {
    ADD_FAILURE() << "no photo browser is up";
    return false;
  }
  const QDir album(SavedPhotosAlbum::defaultFolder());
  // Counted before the press, as the save is recognised by exactly one more file: with 4 there
  // before, the wait ends at 5.
  const qsizetype savedBefore = album.entryList(QDir::Files).size();
  QWidget* page = topMost(client)->view();
  screen.press(page, page->rect().center());
  // The finger stays down for a second of the screen's clock, which makes the touch a long press
  // and not a tap.
  screen.advance(1000);
  screen.release(page, page->rect().center());
  screen.advance(500);
  auto* sheet = screen.window().findChild<ActionSheet*>();
  if (!sheet) {
    ADD_FAILURE() << "the long press offers nothing";
    return false;
  }
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("保存图片"));
  client.tapCentre(sheet->buttonAtIndex(0));
  const bool saved = waitFor(screen, [&] { return album.entryList(QDir::Files).size() == savedBefore + 1; });
  EXPECT_TRUE(saved) << "the picture is in the album";
  screen.advance(3000);
  if (ViewController* browser = topMost(client)) browser->dismissViewControllerAnimated(false);
  screen.advance(600);
  return saved;
}
