#pragma once

#include <QString>

class DynamicDetailedlyViewModel;
class Posts;
class TableView;

// Which cell a feed row takes and how high the row is: a voice post (topic type 3) the voice cell at
// its feed's fixed height, a text-and-picture post (types 1 and 2 alike) the text cell, measured for
// its content; a topic's feed shows type 0 (below the voice type) as text too. A post of any other
// type has no cell of its own and gets an empty row that shows nothing: 1 point high in the star's
// feed, of no height in the fans' and a topic's. No row is left without a cell.
namespace DynamicFeedRows {

inline constexpr auto kEmptyIdentifier = "DynamicEmptyTableViewCell";

QString reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel);
bool isVoiceRow(const DynamicDetailedlyViewModel& viewModel);
// The same for a post whose row is not made yet.
bool isVoicePost(const Posts& posts);
// The row shows nothing: its post's topic type has no cell in its feed.
bool isEmptyRow(const DynamicDetailedlyViewModel& viewModel);
// The height of the row of `posts` in the feed of `dynamicType` (DynamicTypeEnum):
// TableViewAutomaticDimension for a text row, which the table measures on its cell. A voice row is
// 269 points in the star's and a topic's feed and 299 in the fans', where the topic line shows; a
// pinned voice post takes 35 more in the fans' and a topic's feed. Made for the table's height pass,
// which asks every row at once: it needs the post, not its row.
qreal rowHeight(const Posts& posts, int dynamicType);
qreal rowHeight(const DynamicDetailedlyViewModel& viewModel);
// The empty row's cell, for a table whose feed can have empty rows.
void registerEmptyCell(TableView* tableView);

}  // namespace DynamicFeedRows
