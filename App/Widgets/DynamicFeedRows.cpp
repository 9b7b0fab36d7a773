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

bool DynamicFeedRows::isEmptyRow(const DynamicDetailedlyViewModel& viewModel) {
  if (isVoiceRow(viewModel)) return false;
  const qint64 topicType = viewModel.posts() ? qint64(viewModel.posts()->topicType()) : 0;
  switch (viewModel.dynamicType()) {
    case DynamicTypeEnumFans: return topicType != TopicTypeEnumTextAndPicture && topicType != TopicTypeEnumTextAndPictureWithoutWeibo;
    case DynamicTypeEnumTopic: return topicType > TopicTypeEnumVoice || topicType < 0;
    default: return false;
  }
}

QString DynamicFeedRows::reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel) {
  if (isEmptyRow(viewModel)) return QString::fromLatin1(kEmptyIdentifier);
  return QString::fromLatin1(isVoiceRow(viewModel) ? DynamicVoiceTableViewCell::kIdentifier
                                                   : DynamicTableViewCell::kIdentifier);
}

void DynamicFeedRows::registerEmptyCell(TableView* tableView) {
  if (!tableView) return;
  tableView->registerClass(QString::fromLatin1(kEmptyIdentifier),
                           [] { return new TableViewCell(QString::fromLatin1(kEmptyIdentifier)); });
}
