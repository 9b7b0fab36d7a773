#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

#include <QPainterPath>

// A white box split at the middle of its top and bottom edges, around a centred placeholder:
// editing an empty field pulls the two brackets apart and drops the placeholder below them.
class KuroTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit KuroTextField(QWidget* parent = nullptr, const QRect& frame = QRect());

  QPainterPath leftBracketPath() const;
  QPainterPath rightBracketPath() const;

 protected:
  void setBorderLayer() override;
  // A field that already holds text begins editing without animating.
  bool beginsAnimation() const override { return text().isEmpty(); }
};
