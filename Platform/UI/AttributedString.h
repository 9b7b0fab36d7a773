#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

// A text with styled ranges, for a label that colours a prefix or underlines a link. Ranges count
// UTF-16 code units, as QString does (an emoji outside the basic plane counts 2).
class AttributedString {
 public:
  // What a range changes; unset parts keep the label's own colour and font.
  struct Attributes {
    std::optional<QColor> foregroundColor = std::nullopt;
    std::optional<QFont> font = std::nullopt;
    bool underline = false;
    bool strikethrough = false;

    friend bool operator==(const Attributes&, const Attributes&) = default;
  };

  struct Range {
    int location = 0;
    int length = 0;
    Attributes attributes;

    int end() const { return location + length; }
    friend bool operator==(const Range&, const Range&) = default;
  };

  AttributedString() = default;
  explicit AttributedString(QString string) : string_(std::move(string)) {}

  const QString& string() const { return string_; }
  int length() const { return int(string_.size()); }
  // Styled ranges in the order they were added; where two overlap, the later one's set parts win.
  const QList<Range>& ranges() const { return ranges_; }

  // Styles [location, location + length). A range that does not lie inside the text (negative,
  // past the end) changes nothing, logs why, and answers false. An empty range is fine and styles
  // nothing.
  bool addAttributes(const Attributes& attributes, int location, int length);

  friend bool operator==(const AttributedString&, const AttributedString&) = default;

 private:
  QString string_;
  QList<Range> ranges_;
};
