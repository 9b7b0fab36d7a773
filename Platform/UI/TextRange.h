#pragma once

#include <QString>

// A run of UTF-16 code units of a text, as QString counts them: where it starts and how many units it holds.
struct TextRange {
  int location = 0;
  int length = 0;

  int end() const { return location + length; }
  friend bool operator==(const TextRange& a, const TextRange& b) {
    return a.location == b.location && a.length == b.length;
  }
};
