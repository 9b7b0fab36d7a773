#pragma once

#include <QString>

class FakeAudioStreamFactory;
class RunningClient;
class TableView;
class TableViewCell;

// What a reader does to a post in any feed of the running client (the star's, the fans', a topic's),
// through the row's own buttons as a person would: play and pause a voice post, open a post's
// pictures, and save one with a long press. Each waits on the state it needs, never on a fixed time,
// reports what went wrong through the test framework and answers whether it got through.
namespace FeedPostActions {

// Scrolls `row` to the top of `table` and answers its cell.
TableViewCell* cellInSight(RunningClient& client, TableView* table, int row);
// Taps the voice row's play button, lets its clip start, taps it again: the post `postId` played,
// then paused.
bool playThenPause(RunningClient& client, FakeAudioStreamFactory& streams, TableView* table, int row,
                   const QString& postId);
// Taps the text row's single picture: the photo browser comes up.
bool openPictures(RunningClient& client, TableView* table, int row);
// In the photo browser that is up: a long press on its page offers "保存图片", which puts the
// picture in the phone's album; then the browser is closed.
bool longPressSavesThePicture(RunningClient& client);

}  // namespace FeedPostActions
