#pragma once

#include <QString>

class DynamicDetailedlyViewModel;

// Which cell a feed row takes: a voice post (topic type 3) the voice cell with its fixed height, every
// other post (types 1 and 2 alike, and a post of no known type) the text cell, measured for its
// content. No row is left without a cell or with no height.
namespace DynamicFeedRows {

QString reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel);
bool isVoiceRow(const DynamicDetailedlyViewModel& viewModel);

}  // namespace DynamicFeedRows
