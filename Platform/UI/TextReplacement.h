#pragma once

#include "Platform/UI/TextRange.h"

#include <QString>

// One edit of a text: the units in `range` give way to `text`.
struct TextReplacement {
  TextRange range;
  QString text;

  QString applyTo(const QString& before) const;

  // The edit that turned `before` into `after`, where the edited text's cursor ended at `cursorAfter`.
  // A cursor always lands right after what was put in, so the units behind it are untouched: that
  // places an edit among repeated letters where it happened ("a|a" + backspace removes the first "a").
  static TextReplacement between(const QString& before, const QString& after, int cursorAfter);
};
