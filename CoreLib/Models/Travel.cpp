/*
 * Declares an itinerary entry's fields, with travelId and type read from the JSON keys id and
 * category, and bases equality and hash on travelId. The stored milliseconds are cut to whole
 * seconds on reading: 1999 gives 1.
 */
#include "CoreLib/Models/Travel.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(Travel, BaseModel,
    field("travelId", &Travel::travelId_).jsonKey("id"),
    field("type", &Travel::type_).jsonKey("category"),
    field("event", &Travel::event_),
    field("time", &Travel::time_),
    field("location", &Travel::location_),
    field("eventImageUrl", &Travel::eventImageUrl_),
    field("travelTime", &Travel::travelTime_))

qint64 Travel::time() const { return ServerTime::seconds(time_); }

bool Travel::isEqual(const BaseModel* other) const { return ModelIdEquality::isEqual(*this, other, &Travel::travelId); }

size_t Travel::hash() const { return ModelIdEquality::hash(travelId_); }
