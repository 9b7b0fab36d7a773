/*
 * Draws a table row in two parts: a measured part with title and price, and a lower part with the
 * limits and the bar of places taken, which hangs below it. The lower part is a child of the
 * content view but not in its layout, so it adds nothing to the measured height and is positioned
 * again at each resize. Setting a model fills the labels and turns its head counts into a share,
 * which sizes the gradient. A tap on the fold sign is only passed on; the drawn fold changes when
 * setIsUnfold is called.
 */
#include "App/Welfare/WelfareInfoTableViewCell.h"

#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QColor kWelfareInfoTextColor(0x34, 0x34, 0x34);
const QColor kWelfareInfoGreyColor(0x8D, 0x8D, 0x8D);
const QColor kWelfareInfoCoinColor(0xFF, 0xB4, 0x00);
// The track's height, its corner radius and the gradient's frame all come from this value, so they
// change together.
constexpr int kWelfareInfoTrackHeight = 8;
constexpr int kWelfareInfoSignSize = 22;
}  // namespace

WelfareInfoTableViewCell::WelfareInfoTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  titileLabel_ = new Label;
  titileLabel_->setFont(Font::system(17, QFont::Medium));
  titileLabel_->setTextColor(kWelfareInfoTextColor);
  // Zero puts no limit on the lines, so a long title makes the measured part taller and moves the
  // lower part down.
  titileLabel_->setNumberOfLines(0);

  auto* priceTitle = new Label(QStringLiteral("所需澜星币:"));
  priceTitle->setFont(Font::system(14));
  priceTitle->setTextColor(kWelfareInfoGreyColor);
  priceLabel_ = new Label;
  priceLabel_->setFont(Font::system(18, QFont::Bold));
  priceLabel_->setTextColor(kWelfareInfoCoinColor);
  unfoldAndshrinkSignImageView_ = new ImageView;
  unfoldAndshrinkSignImageView_->setContentMode(ViewContentModeScaleAspectFit);
  unfoldAndshrinkSignImageView_->setFixedSize(kWelfareInfoSignSize, kWelfareInfoSignSize);
  auto* priceRow = new QHBoxLayout;
  priceRow->setSpacing(6);
  priceRow->addWidget(priceTitle);
  priceRow->addWidget(priceLabel_);
  priceRow->addStretch(1);
  priceRow->addWidget(unfoldAndshrinkSignImageView_);

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(kProgressMargin, 15, kProgressMargin, 12);
  column->setSpacing(10);
  column->addWidget(titileLabel_);
  column->addLayout(priceRow);
  // The row is taller than this while unfolded: the measured part stays at the top.
  column->addStretch(1);

  // The lower part, below what the row measures: the condition, the limit, the places left and the bar.
  unfoldView_ = new QWidget(contentView());
  limitationLabel_ = new Label;
  limitationLabel_->setFont(Font::system(14));
  limitationLabel_->setTextColor(kWelfareInfoTextColor);
  // The lower part has a fixed height of kUnfoldHeight, so an unlimited text here would take room
  // from the rows under it.
  limitationLabel_->setNumberOfLines(2);
  peopleTotalLabel_ = new Label;
  peopleTotalLabel_->setFont(Font::system(14));
  peopleTotalLabel_->setTextColor(kWelfareInfoTextColor);
  auto* surplusTitle = new Label(QStringLiteral("剩余名额"));
  surplusTitle->setFont(Font::system(14));
  surplusTitle->setTextColor(kWelfareInfoGreyColor);
  peopleSurplusLabel_ = new Label;
  peopleSurplusLabel_->setFont(Font::system(18, QFont::Bold));
  peopleSurplusLabel_->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#42B8FF")));
  exProgressView_ = new QWidget;
  exProgressView_->setFixedHeight(kWelfareInfoTrackHeight);
  View::setBackgroundColor(exProgressView_, QColor(0xE5, 0xE5, 0xE5));
  View::layer(exProgressView_)->setCornerRadius(kWelfareInfoTrackHeight / 2.0);
  // The gradient's frame is a plain rectangle; clipping it to the track gives it the track's round
  // ends.
  View::layer(exProgressView_)->setMasksToBounds(true);
  gradientLayer_ = new GradientLayer(exProgressView_);
  gradientLayer_->setLocations({0, 1});
  // Both points have the same y, so the colour changes from left to right only.
  gradientLayer_->setStartPoint(QPointF(0, 1));
  gradientLayer_->setEndPoint(QPointF(1, 1));
  gradientLayer_->setColors({HexConvert::colorFromHexString(QStringLiteral("#6BD0FC")),
                             HexConvert::colorFromHexString(QStringLiteral("#42B8FF"))});
  auto* peopleRow = new QHBoxLayout;
  peopleRow->setSpacing(6);
  peopleRow->addWidget(peopleTotalLabel_);
  peopleRow->addStretch(1);
  peopleRow->addWidget(surplusTitle);
  peopleRow->addWidget(peopleSurplusLabel_);
  auto* hint = new Label(QStringLiteral("名额满后统一开奖，中奖名单将在本页公布"));
  hint->setFont(Font::system(12));
  hint->setTextColor(kWelfareInfoGreyColor);
  auto* lower = new QVBoxLayout(unfoldView_);
  lower->setContentsMargins(kProgressMargin, 8, kProgressMargin, 20);
  lower->setSpacing(14);
  auto* rule = new QWidget;
  rule->setFixedHeight(1);
  View::setBackgroundColor(rule, QColor(0xEE, 0xEE, 0xEE));
  lower->addWidget(rule);
  lower->addWidget(limitationLabel_);
  lower->addLayout(peopleRow);
  lower->addWidget(exProgressView_);
  lower->addWidget(hint);
  // Takes up what is left of the fixed height, which keeps the rows above packed at the top.
  lower->addStretch(1);

  // Only the sign takes the tap; the rest of the row does not fold it.
  auto* tap = new TapGestureRecognizer(this);
  tap->attachTo(unfoldAndshrinkSignImageView_);
  tap->addTarget([this](GestureRecognizer*) { tapAction(); });
  // These two calls use the sign, the lower part and the gradient, so they come after all of them
  // are made. The row starts folded with an empty bar.
  setIsUnfold(false);
  updateProgress(0);
}

// Uses the screen's width, not the track's, so the length is known before the cell is laid out. A
// screen 375 wide gives 375 - 2 * 15 = 345. The same margin is used in the lower layout, and the
// two must agree for a full bar to reach the track's end.
qreal WelfareInfoTableViewCell::progressLength() { return DeviceProfile::current().screenWidth() - 2.0 * kProgressMargin; }

// For example, 30 taken of 120 gives 0.25, and 130 of 120 is held at 1. The total is tested first
// because it is the divisor.
qreal WelfareInfoTableViewCell::progressOf(qint64 current, qint64 total) {
  if (total <= 0) return 0;
  return qBound<qreal>(0, float(current) / float(total), 1);
}

// A null model is ignored and the row keeps what it showed before. With 25 taken of 100, the row
// shows 75 places left and a bar filled to 0.25.
void WelfareInfoTableViewCell::setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  const WelfareDetailViewModel& model = *viewModel_;
  titileLabel_->setText(model.title());
  priceLabel_->setText(QString::number(model.price()));
  limitationLabel_->setText(QStringLiteral("参与条件: %1").arg(model.limitation()));
  peopleTotalLabel_->setText(QStringLiteral("仅限%1人参与").arg(model.peopleTotalNumber()));
  peopleSurplusLabel_->setText(QString::number(model.peopleTotalNumber() - model.currentPeopleNumber()));
  updateProgress(progressOf(model.currentPeopleNumber(), model.peopleTotalNumber()));
}

void WelfareInfoTableViewCell::setIsUnfold(bool isUnfold) {
  isUnfold_ = isUnfold;
  unfoldAndshrinkSignImageView_->setImage(
      Image::imageNamed(isUnfold ? QStringLiteral("wefare_unfold.png") : QStringLiteral("welfare_shrink.png")));
  unfoldView_->setHidden(!isUnfold);
}

// Keeps the share so that a resize can draw it again. NaN and infinity become 0 before the clamp,
// since NaN has no order to clamp by. With a length of 345 and a share of 0.25, the fill is 86
// wide after rounding and the unfilled length is 258.75.
void WelfareInfoTableViewCell::updateProgress(qreal progress) {
  progress_ = std::isfinite(progress) ? qBound<qreal>(0, progress, 1) : 0;
  const qreal length = progressLength();
  viewToLeftEdgeLayout_ = (1 - progress_) * length;
  gradientLayer_->setFrame(QRect(0, 0, qRound(progress_ * length), kWelfareInfoTrackHeight));
}

// The fold flag is not changed here; without a block the tap does nothing.
void WelfareInfoTableViewCell::tapAction() {
  if (tapActionBlock_) tapActionBlock_();
}

// The title wraps by width, so the top edge is the layout's height for the present width, not a
// constant.
void WelfareInfoTableViewCell::placeUnfoldView() {
  const int width = contentView()->width();
  const int top = contentView()->layout() ? contentView()->layout()->totalHeightForWidth(width) : 0;
  unfoldView_->setGeometry(0, top, width, kUnfoldHeight);
}

// The base class goes first, so the lower part is placed from the content view's state after it.
// The bar is then drawn again from the stored share, as the screen's width may have changed too.
void WelfareInfoTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  placeUnfoldView();
  updateProgress(progress_);
}
