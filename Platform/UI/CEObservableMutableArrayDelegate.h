#pragma once

#include <QVariant>

class CEObservableMutableArray;

// Told about every change of an observable array, after the change. Every method is optional:
// the defaults do nothing.
class CEObservableMutableArrayDelegate {
 public:
  virtual ~CEObservableMutableArrayDelegate() = default;
  virtual void arrayDidAddItemAtIndex(CEObservableMutableArray* array, int index) {}
  virtual void arrayDidRemoveItemAtIndex(CEObservableMutableArray* array, int index) {}
  virtual void arrayDidReplaceObjectAtIndex(CEObservableMutableArray* array, int index, const QVariant& object) {}
};
