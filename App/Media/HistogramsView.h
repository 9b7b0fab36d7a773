#pragma once

#include "Platform/Runtime/Observable.h"

#include <QList>
#include <QRectF>
#include <QWidget>

// The level bars of a voice post: one thin white bar per level (one level per 0.1 s), standing on a
// common baseline, with a short amber reflection below it. At 5 points a level the bars advance 50
// points a second, the pace of a progress marker moved by the player's px / 2. Callers size it.
class HistogramsView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kBarPitch = 5;
  static constexpr double kBarWidth = 3;
  static constexpr double kBaseline = 90;
  static constexpr double kUpperHeightPerLevel = 70;
  static constexpr double kReflectionHeightPerLevel = 22.5;
  // A silent level still shows as a sliver.
  static constexpr float kSilentLevel = 0.05f;

  explicit HistogramsView(QWidget* parent = nullptr);

  QList<float> histograms() const { return histograms_.get(); }
  // Redraws from scratch on a transparent background.
  void setHistograms(const QList<float>& histograms) { histograms_.set(histograms); }

  struct Bar {
    QRectF upper;
    QRectF reflection;
  };
  // Where bar `index` of `level` stands, in the view's own points.
  static Bar barAt(int index, float level);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Observable<QList<float>> histograms_;
};
