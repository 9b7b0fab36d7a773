#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

#include <optional>

// How a bar draws a title: colour, font and an optional shadow. Unset parts keep the bar's default.
struct TextAttributes {
  std::optional<QColor> foregroundColor;
  std::optional<QFont> font;
  std::optional<QColor> shadowColor;
  QPointF shadowOffset;

  // The parts set in `over` replace those of this one.
  TextAttributes mergedWith(const TextAttributes& over) const {
    TextAttributes merged = *this;
    if (over.foregroundColor) merged.foregroundColor = over.foregroundColor;
    if (over.font) merged.font = over.font;
    if (over.shadowColor) {
      merged.shadowColor = over.shadowColor;
      merged.shadowOffset = over.shadowOffset;
    }
    return merged;
  }
};
