#pragma once

#include <QStringList>

#include "CoreLib/Models/Base/BaseModel.h"

// Who tipped a post: the latest tippers' avatars, newest first, and how many tipped in all.
class TipInfo : public BaseModel {
  DECLARED_CLASS(TipInfo)

 public:
  TipInfo() = default;

  QStringList latestTipPeople() const { return latestTipPeople_; }
  void setLatestTipPeople(QStringList latestTipPeople) { latestTipPeople_ = std::move(latestTipPeople); }
  qint64 tipPeopleTotal() const { return tipPeopleTotal_; }
  void setTipPeopleTotal(qint64 tipPeopleTotal) { tipPeopleTotal_ = tipPeopleTotal; }

  // Counts a new tipper and puts the avatar first; an avatar already listed counts nothing.
  void addTipper(const QString& userIcon);

 private:
  QStringList latestTipPeople_;
  qint64 tipPeopleTotal_ = 0;
};
