#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

// A grey card below its placeholder: editing whitens the card, outlines it in orange and lifts
// the placeholder, upper-cased and orange, to the top.
class YoshikoTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit YoshikoTextField(QWidget* parent = nullptr, const QRect& frame = QRect());
};
