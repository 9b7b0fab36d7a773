#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

// A white card below its placeholder: editing grows the card to the whole field, lifts the
// placeholder, smaller, to the top corner and fills a grey panel in for the text.
class IchiroTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit IchiroTextField(QWidget* parent = nullptr, const QRect& frame = QRect());
};
