#pragma once

// The kind of a row of the welfare detail.
enum WelfareDetailCellTypeEnum : int {
  WelfareDetailCellTypeEnumBanner = 0,
  WelfareDetailCellTypeEnumInfo = 1,
  WelfareDetailCellTypeEnumWinners = 2,
  WelfareDetailCellTypeEnumRule = 3,
  WelfareDetailCellTypeEnumCommentHead = 4,
  WelfareDetailCellTypeEnumComment = 5,
};
