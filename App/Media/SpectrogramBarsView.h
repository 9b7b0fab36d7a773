#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <vector>

// The bars of the live level display, drawn rather than made of one widget each: a minute of
// recording adds 600 pairs. Each pair is an upper bar standing with its bottom `upperBottomInset`
// above the view's bottom and a reflection hanging from `reflectionTop`; positions are kept to
// fractions of a point, so a level of 0.2 gives a reflection 10.2 points high.
class SpectrogramBarsView : public QWidget {
  Q_OBJECT
 public:
  SpectrogramBarsView(qreal barWidth, qreal upperBottomInset, qreal reflectionTop, QWidget* parent = nullptr);

  void setUpperColor(const QColor& color);
  void setReflectionColor(const QColor& color);

  void addBars(qreal left, qreal upperHeight, qreal reflectionHeight);
  void removeAllBars();

  int barCount() const { return int(bars_.size()); }
  // Where the pair stands now, in this view's points (the upper bar follows the view's height).
  QRectF upperBarRect(int index) const;
  QRectF reflectionBarRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Bars {
    qreal left;
    qreal upperHeight;
    qreal reflectionHeight;
  };
  qreal barWidth_;
  qreal upperBottomInset_;
  qreal reflectionTop_;
  QColor upperColor_ = Qt::white;
  QColor reflectionColor_ = Qt::white;
  std::vector<Bars> bars_;
};
