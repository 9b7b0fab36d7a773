/*
 * Describes the itinerary request, which has no parameters of its own.
 */
#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(TravelListNetRequestBean, DeclaredObject)

namespace {
// The shape declares "list" as an object, not an array, because the answer reads it as months by
// key.
const bool declaredTravelListNetRequestBean = declareDomainBeanWithoutParams<TravelListNetRequestBean>(
    {.path = "travellist", .httpMethod = "POST", .dataShape = {{"list", QJsonValue::Object}}});
}  // namespace
