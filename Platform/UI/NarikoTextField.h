#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

// A field whose placeholder rises from above an orange bar along the bottom into the top
// corner while a white card opens behind the text.
class NarikoTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit NarikoTextField(QWidget* parent = nullptr, const QRect& frame = QRect());
};
