#pragma once

// The rows of the Me tab, in the codes its row lists are made of. Code 8 is not used by any list.
enum MineCellTypeEnum : int {
  MineCellTypeEnumLogin = 0,
  MineCellTypeEnumUserBasicInfo = 1,
  MineCellTypeEnumQuestion = 2,
  MineCellTypeEnumNameplate = 3,
  MineCellTypeEnumMessage = 4,
  MineCellTypeEnumFollowed = 5,
  MineCellTypeEnumFeedback = 6,
  MineCellTypeEnumAbout = 7,
  MineCellTypeEnumGuide = 9,
  MineCellTypeEnumInvite = 10,
  MineCellTypeEnumLogout = 11,
};
