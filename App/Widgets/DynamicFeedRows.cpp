#include "App/Widgets/DynamicFeedRows.h"

#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"

bool DynamicFeedRows::isVoiceRow(const DynamicDetailedlyViewModel& viewModel) {
  return viewModel.posts() && viewModel.posts()->topicType() == TopicTypeEnumVoice;
}

QString DynamicFeedRows::reuseIdentifierForViewModel(const DynamicDetailedlyViewModel& viewModel) {
  return QString::fromLatin1(isVoiceRow(viewModel) ? DynamicVoiceTableViewCell::kIdentifier
                                                   : DynamicTableViewCell::kIdentifier);
}
