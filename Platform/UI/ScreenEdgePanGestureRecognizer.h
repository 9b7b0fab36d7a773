#pragma once

#include "Platform/UI/PanGestureRecognizer.h"

// A pan that only starts at an edge of its view (the left edge, for going back).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
  Q_OBJECT
 public:
  static constexpr qreal kEdgeWidth = 20;

  explicit ScreenEdgePanGestureRecognizer(QObject* parent = nullptr);

  Qt::Edges edges() const { return edges_; }
  void setEdges(Qt::Edges edges) { edges_ = edges; }

 protected:
  void touchesBegan(const QPointF& position, qint64 timeMs) override;
  bool canBegin() override;

 private:
  Qt::Edges edges_ = Qt::LeftEdge;
};
