/*
 * Holds two flower totals and a list of shared giver records for one summary. The totals are
 * stored as given and are not computed from the list, so changing one leaves the others as they
 * were.
 */
#pragma once

#include <QList>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/FlowerGiverInfoThisWeek.h"

// The flower summary of the star's home page.
class FlowerListThisWeek : public BaseModel {
  DECLARED_CLASS(FlowerListThisWeek)

 public:
  FlowerListThisWeek() = default;

  // Flowers received in all.
  qint64 historyTotal() const { return historyTotal_; }
  void setHistoryTotal(qint64 historyTotal) { historyTotal_ = historyTotal; }
  // Number of givers this week.
  qint64 giverTotalThisWeek() const { return giverTotalThisWeek_; }
  void setGiverTotalThisWeek(qint64 giverTotalThisWeek) { giverTotalThisWeek_ = giverTotalThisWeek; }
  // Refers to the member itself, so a later setGiverTopListThisWeek changes what a held reference
  // shows; copy the list to keep the old one.
  const QList<std::shared_ptr<FlowerGiverInfoThisWeek>>& giverTopListThisWeek() const { return giverTopListThisWeek_; }
  void setGiverTopListThisWeek(QList<std::shared_ptr<FlowerGiverInfoThisWeek>> giverTopListThisWeek) {
    giverTopListThisWeek_ = std::move(giverTopListThisWeek);
  }

 private:
  qint64 historyTotal_ = 0;
  qint64 giverTotalThisWeek_ = 0;
  QList<std::shared_ptr<FlowerGiverInfoThisWeek>> giverTopListThisWeek_;
};
