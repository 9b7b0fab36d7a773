/*
 * Maps a post's kind, topic type and comment counts to what the detail table shows, without
 * keeping any state. numberOfRows and rowKind belong together: rows 0 and 1 are taken by the post
 * and the head, so comment i sits in row i + 2.
 */
#include "App/Detail/DetailRows.h"

#include "CoreLib/Models/TopicTypeEnum.h"

namespace DetailRows {

ContentCell contentCellFor(DetailViewModelTypeEnum kind, qint64 topicType) {
  switch (kind) {
    case DetailViewModelTypeEnumNews:
      return ContentCellNews;
    case DetailViewModelTypeEnumImages:
      return ContentCellImages;
    case DetailViewModelTypeEnumFans:
      return ContentCellPosts;
    case DetailViewModelTypeEnumVoice:
      return ContentCellVoice;
    case DetailViewModelTypeEnumStar:
    case DetailViewModelTypeEnumTopic:
      return topicType == TopicTypeEnumVoice ? ContentCellVoice : ContentCellPosts;
  }
  return ContentCellNews;
}

// Five comments give 5 + 2 = 7 rows; none still gives 3, because row 2 then holds the invitation
// or the blank.
int numberOfRows(int commentRows) { return commentRows <= 0 ? 3 : commentRows + 2; }

RowKind rowKind(int row, int commentRows, qint64 commentNum) {
  if (row <= 0) return RowContent;
  if (row == 1) return RowHead;
  if (commentRows > 0) return RowComment;
  // A count of 4 with nothing listed gives RowBlank, so no invitation shows over comments that
  // exist.
  return commentNum == 0 ? RowNoComments : RowBlank;
}

KindLook lookOfKind(DetailViewModelTypeEnum kind) {
  switch (kind) {
    case DetailViewModelTypeEnumNews:
      return {QStringLiteral("新闻详情"), false, false};
    case DetailViewModelTypeEnumImages:
      return {QStringLiteral("影像详情"), false, false};
    case DetailViewModelTypeEnumStar:
      return {QStringLiteral("动态详情"), false, false};
    case DetailViewModelTypeEnumFans:
    case DetailViewModelTypeEnumTopic:
    case DetailViewModelTypeEnumVoice:
      return {QStringLiteral("正文"), true, true};
  }
  return {};
}

}  // namespace DetailRows
