#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class TravelListNetRespondBean;

// The star's itinerary; sends only the public parameters.
class TravelListNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(TravelListNetRequestBean)

 public:
  using Response = TravelListNetRespondBean;
  TravelListNetRequestBean() = default;
};
