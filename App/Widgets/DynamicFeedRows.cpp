/*
 * Chooses a feed row's cell and height from the post's topic type and the feed it appears in. Cell
 * choice and height both rest on isEmptyPost, so a post that gets the empty cell also gets the
 * empty height. Change the two together, or a cell will be shown at a height meant for another.
 */
#include "App/Widgets/DynamicFeedRows.h"

#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/TableView.h"

bool DynamicFeedRows::isVoiceRow(const DynamicDetailedlyViewModel& viewModel) {
  return viewModel.posts() && isVoicePost(*viewModel.posts());
}

bool DynamicFeedRows::isVoicePost(const Posts& posts) { return posts.topicType() == TopicTypeEnumVoice; }

namespace {

constexpr qreal kVoiceRowHeight = 269;
constexpr qreal kFansVoiceRowHeight = 299;
constexpr qreal kPinnedVoiceRowExtra = 35;
constexpr qreal kStarEmptyRowHeight = 1;

// Takes the topic type as a plain integer so that values outside the enum can be compared too.
// Type 0 is neither negative nor above the voice type, so a topic's feed shows it; the other feeds
// accept only the two text-and-picture types and treat it as empty.
bool isEmptyPost(qint64 topicType, int dynamicType) {
  if (topicType == TopicTypeEnumVoice) return false;
  const bool textAndPicture = topicType == TopicTypeEnumTextAndPicture || topicType == TopicTypeEnumTextAndPictureWithoutWeibo;
  switch (dynamicType) {
    case DynamicTypeEnumTopic: return topicType > TopicTypeEnumVoice || topicType < 0;
    default: return !textAndPicture;
  }
}

}  // namespace

bool DynamicFeedRows::isEmptyRow(const DynamicDetailedlyViewModel& viewModel) {
  // A row without a post is judged as type 0.
  const qint64 topicType = viewModel.posts() ? qint64(viewModel.posts()->topicType()) : 0;
  return isEmptyPost(topicType, viewModel.dynamicType());
}

qreal DynamicFeedRows::rowHeight(const Posts& posts, int dynamicType) {
  if (isEmptyPost(qint64(posts.topicType()), dynamicType))
    return dynamicType == DynamicTypeEnumStar ? kStarEmptyRowHeight : 0;
  if (!isVoicePost(posts)) return TableViewAutomaticDimension;
  switch (dynamicType) {
    // A pinned voice post takes 299 + 35 = 334 points here and 269 + 35 = 304 in a topic's feed;
    // the star's feed ignores the pin.
    case DynamicTypeEnumFans: return kFansVoiceRowHeight + (posts.isTop() ? kPinnedVoiceRowExtra : 0);
    case DynamicTypeEnumTopic: return kVoiceRowHeight + (posts.isTop() ? kPinnedVoiceRowExtra : 0);
    default: return kVoiceRowHeight;
  }
}

qreal DynamicFeedRows::rowHeight(const DynamicDetailedlyViewModel& viewModel) {
  if (!viewModel.posts()) return 0;
  return rowHeight(*viewModel.posts(), viewModel.dynamicType());
}

QString DynamicFeedRows::reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel) {
  // The empty test has to come first: the voice test alone would send unsupported types to the
  // text cell.
  if (isEmptyRow(viewModel)) return QString::fromLatin1(kEmptyIdentifier);
  return QString::fromLatin1(isVoiceRow(viewModel) ? DynamicVoiceTableViewCell::kIdentifier
                                                   : DynamicTableViewCell::kIdentifier);
}

void DynamicFeedRows::registerEmptyCell(TableView* tableView) {
  if (!tableView) return;
  tableView->registerClass(QString::fromLatin1(kEmptyIdentifier),
                           [] { return new TableViewCell(QString::fromLatin1(kEmptyIdentifier)); });
}
