#pragma once

#include "CoreLib/ViewModels/ItineraryViewModel.h"

#include <QList>
#include <QString>

#include <memory>

// One month of the itinerary: its title and its entries, earliest first.
struct ItineraryMonthViewModel {
  QString month;
  QList<std::shared_ptr<ItineraryViewModel>> itinerarys;
};
