/*
 * Declares the tip fields and adds a tipper to the total and the avatar list together.
 */
#include "CoreLib/Models/TipInfo.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(TipInfo, BaseModel,
    field("latestTipPeople", &TipInfo::latestTipPeople_),
    field("tipPeopleTotal", &TipInfo::tipPeopleTotal_))

void TipInfo::addTipper(const QString& userIcon) {
  if (latestTipPeople_.contains(userIcon)) return;
  // The total may exceed the list: 12 with 3 avatars listed becomes 13 with 4.
  ++tipPeopleTotal_;
  latestTipPeople_.prepend(userIcon);
}
