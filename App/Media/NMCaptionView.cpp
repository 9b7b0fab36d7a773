#include "App/Media/NMCaptionView.h"

#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QResizeEvent>

#include <cmath>

namespace {
// The veil starts this far above the bar; the extra width lets it cover the bar at any width.
constexpr int kVeilOverhang = 100;
constexpr int kVeilWidth = 10000;
constexpr int kVeilHeight = 230;
}  // namespace

NMCaptionView::NMCaptionView(const std::shared_ptr<INMPhoto>& photo, QWidget* parent) : QWidget(parent), photo_(photo) {
  // The app runs in portrait only, so the screen's width is the bar's width.
  setGeometry(0, 0, DeviceProfile::current().screenSize().width(), kInitialHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setBackground();
  setupCaption();
}

void NMCaptionView::setBackground() {
  background_ = new QWidget(this);
  background_->setGeometry(0, -kVeilOverhang, kVeilWidth, kVeilHeight);
  View::setUserInteractionEnabled(background_, false);
  auto* gradient = new GradientLayer(background_);
  gradient->setColors({QColor(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0.8f)});
  gradient->setFrame(background_->rect());
  background_->lower();
}

void NMCaptionView::setupCaption() {
  label_ = new Label(this);
  label_->setGeometry(kLabelPadding, 0, width() - 2 * kLabelPadding, height());
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label_->setNumberOfLines(kMaximumLines);
  label_->setTextColor(Qt::white);
  label_->setFont(Font::system(kFontPixelSize));
  auto* shadow = new QGraphicsDropShadowEffect(label_);
  shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.5f));
  shadow->setOffset(0, 1);
  shadow->setBlurRadius(0);
  label_->setGraphicsEffect(shadow);
  // A photo without a caption still gets a line, so a bar a delegate builds keeps its height.
  const QString caption = photo_ ? photo_->caption() : QString();
  label_->setText(caption.isNull() ? QStringLiteral(" ") : caption);
}

QSize NMCaptionView::sizeThatFits(const QSize& size) const {
  if (!label_ || label_->text().isEmpty()) return {0, 0};
  const QFontMetricsF metrics(label_->font());
  const qreal limit = label_->numberOfLines() > 0 ? metrics.lineSpacing() * label_->numberOfLines() : 9999;
  const int measured = label_->sizeThatFits(size.width() - 2 * kLabelPadding).height();
  return {size.width(), int(std::ceil(qMin<qreal>(measured, limit))) + 2 * kLabelPadding};
}

void NMCaptionView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

// Both children follow the bar's size (flexible width and height); the veil keeps its overhang.
void NMCaptionView::layoutChildren() {
  if (background_) {
    background_->setGeometry(0, -kVeilOverhang, qMax(kVeilWidth, width()), height() + kVeilHeight - kInitialHeight);
    for (auto* gradient : background_->findChildren<GradientLayer*>(Qt::FindDirectChildrenOnly))
      gradient->setFrame(background_->rect());
  }
  if (label_) label_->setGeometry(kLabelPadding, 0, width() - 2 * kLabelPadding, height());
}
