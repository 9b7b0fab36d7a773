#pragma once

#include <QString>

class DeclaredObject;

// The property dump that models and request beans answer as their description, for logs: a banner
// with the class name, each field the class itself declares as "[name  =  value]", a closing banner,
// and the same for the direct superclass when that is neither the root nor BaseModel. Lines are
// separated by carriage returns.
QString BeanPropertiesDescription(const DeclaredObject& object);
