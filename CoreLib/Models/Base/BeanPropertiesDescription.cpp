/*
 * Builds the dump as a list of parts, joined at the end with single spaces on top of the carriage
 * returns the parts carry themselves.
 */
#include "CoreLib/Models/Base/BeanPropertiesDescription.h"

#include <QStringList>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/DeclaredObject.h"

namespace {

const QString kCR = QStringLiteral("\r");

QString banner(const QString& className) {
  const QString hyphens(22, QLatin1Char('-'));
  return hyphens + QStringLiteral("  ") + className + QLatin1Char(' ') + hyphens;
}

void appendProperties(QStringList& parts, const ClassInfo& classInfo, const DeclaredObject& object) {
  for (const auto& field : classInfo.ownFields()) {
    if (!field->isDumped()) continue;
    // Both arguments are filled in by one arg() call, so a "%1" or "%2" inside a value stays as it
    // is.
    parts.append(QStringLiteral("\r[%1  =  %2]").arg(field->name(), field->describe(object)));
  }
}

}  // namespace

QString BeanPropertiesDescription(const DeclaredObject& object) {
  const ClassInfo& classInfo = object.classInfo();
  QStringList parts;
  parts.append(kCR.repeated(3));
  parts.append(banner(classInfo.name()) + kCR);
  appendProperties(parts, classInfo, object);
  parts.append(kCR + kCR + QLatin1Char(' ') + banner(classInfo.name()) + kCR + kCR);

  const ClassInfo* superclass = classInfo.superclass();
  // A superclass without a superclass of its own is the root. Only one level is climbed: for C
  // below B below A, C and B are dumped, A is not.
  if (superclass && superclass->superclass() && superclass != &BaseModel::staticClassInfo()) {
    parts.append(banner(superclass->name()) + kCR);
    appendProperties(parts, *superclass, object);
    parts.append(kCR + kCR + QLatin1Char(' ') + banner(superclass->name()) + kCR);
  }
  parts.append(kCR.repeated(3));
  return parts.join(QLatin1Char(' '));
}
