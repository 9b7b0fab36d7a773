#pragma once

#include <QGraphicsEffect>

// A view and its subviews drawn at an opacity below 1, as one picture: where subviews overlap, the
// ground shows through the whole, not through each. What View::setAlpha gives a view with no layer.
// Unlike Qt's opacity effect it composes through a scratch picture (Platform/UI/ScratchImage): a
// fading view repaints with every frame.
class FadeEffect : public QGraphicsEffect {
  Q_OBJECT
 public:
  explicit FadeEffect(QObject* parent = nullptr);

  qreal opacity() const { return opacity_; }
  void setOpacity(qreal opacity);

 protected:
  void draw(QPainter* painter) override;

 private:
  qreal opacity_ = 1;
};
