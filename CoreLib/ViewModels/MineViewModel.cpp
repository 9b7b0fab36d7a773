#include "CoreLib/ViewModels/MineViewModel.h"

#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"

namespace {
using CellTypes = MineViewModel::CellTypes;

const CellTypes kGuestRows = {MineCellTypeEnumLogin,    MineCellTypeEnumMessage, MineCellTypeEnumFollowed,
                              MineCellTypeEnumFeedback, MineCellTypeEnumAbout,   MineCellTypeEnumGuide};

// An ordinary user's rows with the one extra row (quiz or nameplate) that the level earns, if any.
CellTypes userRows(std::optional<MineCellTypeEnum> earnedRow) {
  CellTypes rows = {MineCellTypeEnumUserBasicInfo};
  if (earnedRow) rows.append(*earnedRow);
  rows << MineCellTypeEnumMessage << MineCellTypeEnumFollowed << MineCellTypeEnumFeedback << MineCellTypeEnumAbout
       << MineCellTypeEnumGuide << MineCellTypeEnumInvite << MineCellTypeEnumLogout;
  return rows;
}

CellTypes ordinaryUserRows(const LoginNetRespondBean& record) {
  if (record.level() < FanLevelEnumProspect) return userRows(std::nullopt);
  if (record.level() == FanLevelEnumProspect) {
    // A prospect whose experience is full may take the level-up quiz.
    return record.exp() < record.expUpperLimit() ? userRows(std::nullopt) : userRows(MineCellTypeEnumQuestion);
  }
  return userRows(MineCellTypeEnumNameplate);
}
}  // namespace

MineViewModel::MineViewModel(QObject* parent) : QObject(parent), loginManager_(LoginManager::sharedInstance()) {
  loginManager_.latestLoginNetRespondBeanObservable().observe(
      this, [this](const std::shared_ptr<LoginNetRespondBean>&) { updateCellTypes(); });
}

std::optional<CellTypes> MineViewModel::cellTypesForUser(int userType, const LoginNetRespondBean* record) {
  switch (userType) {
    case UserTypeEnumNone:
    case UserTypeEnumProfileIncomplete:
      return kGuestRows;
    case UserTypeEnumNormal:
      return record ? ordinaryUserRows(*record) : kGuestRows;
    default:
      return std::nullopt;
  }
}

void MineViewModel::updateCellTypes() {
  int userType = loginManager_.userTypeEnum();
  const std::shared_ptr<LoginNetRespondBean> record = loginManager_.latestLoginNetRespondBean();
  // A blacklisted user keeps a signed-in user's rows already shown. With none shown (at start) or
  // a guest's (a login whose answer is blacklisted), such a user gets an ordinary user's rows, so
  // the signed-in user is never left with the login row and logging out stays possible.
  if (userType == UserTypeEnumBlacklisted && !cellTypes_.get().contains(MineCellTypeEnumLogout))
    userType = UserTypeEnumNormal;
  const std::optional<CellTypes> rows = cellTypesForUser(userType, record.get());
  if (!rows) return;
  cellTypes_.set(*rows);
}
