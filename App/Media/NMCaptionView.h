#pragma once

#include "App/Media/INMPhoto.h"

#include <QWidget>

#include <memory>

class Label;
class GradientLayer;

// The bar laid over the lower edge of a photo page: up to three centred lines of the photo's caption
// in white over a dark gradient. The browser sizes it with sizeThatFits() and fades it with its
// other controls; a delegate may hand the browser a subclass that changes setBackground() or
// setupCaption().
class NMCaptionView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLabelPadding = 10;
  static constexpr int kMaximumLines = 3;
  static constexpr int kFontPixelSize = 17;
  static constexpr int kInitialHeight = 44;

  explicit NMCaptionView(const std::shared_ptr<INMPhoto>& photo, QWidget* parent = nullptr);

  std::shared_ptr<INMPhoto> photo() const { return photo_; }
  Label* label() const { return label_; }
  // The size the bar needs at `size`'s width: the caption's lines (at most three) and 10 points
  // above and below; zero when there is no text. The height asked is not used.
  virtual QSize sizeThatFits(const QSize& size) const;

 protected:
  // The dark veil: reaches 100 points above the bar and darkens towards its bottom edge.
  virtual void setBackground();
  // The caption label: the photo's caption, or a single space when the photo has none.
  virtual void setupCaption();
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutChildren();

  std::shared_ptr<INMPhoto> photo_;
  Label* label_ = nullptr;
  QWidget* background_ = nullptr;
};
