#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

// What a field layer looks like at one moment: its frame in the field, its fill and its border
// (drawn inside the frame, as a phone layer draws it).
struct FieldLayerState {
  QRectF frame;
  QColor backgroundColor = Qt::transparent;
  QColor borderColor = Qt::black;
  qreal borderWidth = 0;

  bool operator==(const FieldLayerState&) const = default;
};

// A rectangle or a stroked path that an animated text field paints below its label and text: not a
// widget of its own, so that the field composes several of them cheaply. Like a phone layer it
// keeps two states: the model (set at once, read by layout such as the text rectangle) and, while
// an animation runs, the presented state that is drawn on the way to the model.
class FieldLayer {
 public:
  enum Kind { Plain, Shape };

  explicit FieldLayer(Kind kind = Plain) : kind_(kind) {}

  Kind kind() const { return kind_; }

  const FieldLayerState& state() const { return model_; }
  const FieldLayerState& presentedState() const { return presented_ ? *presented_ : model_; }
  // Sets the model at once and drops any presentation on the way.
  void setState(const FieldLayerState& state);

  QRectF frame() const { return model_.frame; }

  // Starts a move to `state`: the model is `state` from now on, the drawing starts where it is
  // shown now. Then step(progress) for progress 0 to 1; 1 ends the presentation.
  void beginMoveTo(const FieldLayerState& state);
  void step(qreal progress);

  // Shape layers: the path in the layer's own coordinates, stroked one point wide with round caps
  // and joins and never filled.
  QPainterPath path() const { return path_; }
  void setPath(const QPainterPath& path) { path_ = path; }
  void setStrokeColor(const QColor& color) { strokeColor_ = color; }
  // A path drawn in place of the model's while a path animation runs; none draws the model's.
  const std::optional<QPainterPath>& presentedPath() const { return presentedPath_; }
  void setPresentedPath(std::optional<QPainterPath> path) { presentedPath_ = std::move(path); }

  void paint(QPainter& painter) const;

 private:
  Kind kind_;
  FieldLayerState model_;
  std::optional<FieldLayerState> presented_;
  FieldLayerState from_;
  QPainterPath path_;
  std::optional<QPainterPath> presentedPath_;
  QColor strokeColor_ = Qt::black;
};
