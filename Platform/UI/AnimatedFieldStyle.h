#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The numbers a field's looks are computed from: its bounds size, its two insets and its
// placeholder height.
struct FieldMetrics {
  qreal width = 0;
  qreal height = 0;
  QPointF placeholderInset;
  QPointF textFieldInset;
  qreal placeholderHeight = 0;
};

using FieldRectRule = std::function<QRectF(const FieldMetrics&)>;

// The layers a field may have, by the part they play.
enum FieldLayerRole : int {
  FieldLayerRoleContent = 0,  // a filled rectangle behind the text
  FieldLayerRoleBorder = 1,   // the frame or bar around or below it
  FieldLayerRoleLeft = 2,     // a stroked path (the whole line, or the left bracket)
  FieldLayerRoleRight = 3,    // a stroked path (the right bracket)
};

// A layer of a field as it is made: plain (fill and border) or a shape (a white stroked path).
struct FieldLayerSetup {
  FieldLayerRole role;
  bool isShape = false;
  QColor backgroundColor = Qt::transparent;
  QColor borderColor = Qt::black;
  qreal borderWidth = 0;
};

// What one look sets on a layer; what it leaves empty stays as it is.
struct FieldLayerLook {
  FieldLayerRole role;
  FieldRectRule frame;
  std::optional<QColor> backgroundColor;
  std::optional<QColor> borderColor;
};

// One look of the field (idle, or a stage of the active one): what it leaves empty stays as it is.
struct FieldLook {
  FieldRectRule labelFrame;
  std::optional<int> labelFontSize;
  std::optional<QColor> labelColor;
  std::optional<QString> labelText;
  std::optional<qreal> labelScale;
  std::vector<FieldLayerLook> layers;
};

// One stage of a begin or end animation. A plain one moves the label's frame and scale and the
// layers over its duration, with the label's text, font and colour changed at once; a
// cross-dissolve moves the same and fades the label's old text into its new one.
struct FieldMotion {
  enum Kind { Plain, CrossDissolve };
  Kind kind = Plain;
  double duration = 0;
  FieldLook look;
  double delay = 0;
};

// Where the text sits: a base rectangle (at the origin, with the size of the field or of one of
// its layers) moved by an offset.
struct FieldTextRect {
  enum Base { FieldBounds, ContentLayerBounds, BorderLayerBounds };
  Base base = FieldBounds;
  std::function<QPointF(const FieldMetrics&)> offset;
};

// Everything a member of the animated field family is, as data: its look at creation, its idle
// look, its begin and end animations (stages played one after the other) and its text rectangle.
struct AnimatedFieldStyle {
  QString sampleText;
  QString labelFontName;
  int labelFontSize = 14;
  QColor labelColor = Qt::white;
  bool labelCentred = false;
  QPointF placeholderInset;
  QPointF textFieldInset;
  QString placeholderHeightFontName;
  QColor fieldBackgroundColor;  // invalid: clear
  std::vector<FieldLayerSetup> layers;  // in drawing order, bottom first
  FieldLook idle;
  std::vector<FieldMotion> begin;
  std::vector<FieldMotion> end;
  FieldTextRect textRect;
};
