#pragma once

#include <QString>

class DynamicDetailedlyViewModel;
class Posts;
class TableView;

// Which cell a feed row takes: a voice post (topic type 3) the voice cell with its fixed height, a
// text-and-picture post (types 1 and 2 alike) the text cell, measured for its content. A post of
// another type takes the text cell in the star's feed and in a topic's feed (type 0 there too, below
// the voice type); in the fans' feed, and above the voice type in a topic's, it has no cell of its
// own and gets an empty row of no height. No row is left without a cell.
namespace DynamicFeedRows {

inline constexpr auto kEmptyIdentifier = "DynamicEmptyTableViewCell";

QString reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel);
bool isVoiceRow(const DynamicDetailedlyViewModel& viewModel);
// The same for a post whose row is not made yet.
bool isVoicePost(const Posts& posts);
// The row shows nothing: its post's topic type has no cell in its feed.
bool isEmptyRow(const DynamicDetailedlyViewModel& viewModel);
// The empty row's cell, for a table whose feed can have empty rows.
void registerEmptyCell(TableView* tableView);

}  // namespace DynamicFeedRows
