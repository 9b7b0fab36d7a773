#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

// A white card on a blue field: editing shrinks the card to uncover a blue band at the top,
// where the placeholder moves, smaller and white.
class JuroTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit JuroTextField(QWidget* parent = nullptr, const QRect& frame = QRect());
};
