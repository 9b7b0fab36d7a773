#pragma once

#include "CoreLib/ViewModels/DetailViewModelTypeEnum.h"

#include <QString>
#include <QtGlobal>

// What the detail screen shows for a post: the content cell of row 0, the rows below it, the
// fixed heights and the title and buttons of each kind. Plain rules, so that the screen and its
// tests read them from one place.
namespace DetailRows {

enum ContentCell : int { ContentCellNews, ContentCellImages, ContentCellPosts, ContentCellVoice };

enum RowKind : int {
  RowContent,     // row 0: the post in its content cell
  RowHead,        // row 1: "评论", the total and the tippers
  RowNoComments,  // row 2 of a post without comments: the invitation to write the first
  RowBlank,       // row 2 of a post whose comments are not loaded (yet)
  RowComment,     // rows from 2: one comment each
};

constexpr qreal kHeadHeight = 52;        // the head cell's 51 + 1
constexpr qreal kNoCommentsHeight = 202;
constexpr qreal kVoiceHeight = 249;      // the voice cell's 248 + 1

// The content cell of a post of `kind` whose topic type is `topicType` (a star's or topic feed's
// voice post shows the voice cell).
ContentCell contentCellFor(DetailViewModelTypeEnum kind, qint64 topicType);

// With `commentRows` comments listed: three rows without any, else one per comment plus two.
int numberOfRows(int commentRows);

// What row `row` shows; `commentNum` is the post's own count, which tells a post without comments
// from one whose comments are not listed.
RowKind rowKind(int row, int commentRows, qint64 commentNum);

// The title, whether the report button shows, and whether the post can be tipped, by kind.
struct KindLook {
  QString title;
  bool reportButton = false;
  bool tippable = false;
};
KindLook lookOfKind(DetailViewModelTypeEnum kind);

}  // namespace DetailRows
