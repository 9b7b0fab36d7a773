/*
 * Builds a profile cell's widgets once, in the constructor, and afterwards only rewrites their
 * contents. setLoginNetRespondBean() keeps the record and hands it to fillFromRecord(), which sets
 * the labels, the two pictures and the bar. The bar is drawn from one fraction: progressFraction()
 * works it out, and updateProgress() turns it into an inset for the fill view and a frame for the
 * gradient on it. Track, inset and gradient all take their width from progressTrackWidth(), so
 * they have to keep using it together.
 */
#include "App/Account/UserBasicInfoTableViewCell.h"

#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBasicInfoAvatarSize = 66;
constexpr int kBasicInfoGroupGap = 10;
const QColor kNameColor(0x33, 0x33, 0x33);
const QColor kCaptionColor(0x99, 0x99, 0x99);
const QColor kNumberColor(0x42, 0xB8, 0xFF);
const QColor kTrackColor(0xE4, 0xF3, 0xFD);

Label* label(int pixelSize, const QColor& color, QFont::Weight weight = QFont::Normal) {
  auto* made = new Label;
  made->setFont(Font::system(pixelSize, weight));
  made->setTextColor(color);
  return made;
}

Label* caption(const QString& text) {
  Label* made = label(13, kCaptionColor);
  made->setText(text);
  return made;
}
}  // namespace

UserBasicInfoTableViewCell::UserBasicInfoTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setShowsSeparator(false);
  setSelectionStyle(TableViewCellSelectionStyleNone);
  View::setBackgroundColor(contentView(), Qt::white);

  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kBasicInfoAvatarSize, kBasicInfoAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // The avatar's disc stays visible while a picture loads or when a user has none.
  View::setBackgroundColor(avatarImageView_, QColor(0xD6, 0xEF, 0xFF));
  View::layer(avatarImageView_)->setCornerRadius(kBasicInfoAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);

  nickNameLabel_ = label(17, kNameColor, QFont::Medium);
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(48, 18);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  levelLable_ = label(13, kNumberColor, QFont::Medium);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(6);
  nameRow->addWidget(nickNameLabel_, 0);
  nameRow->addWidget(honoraryTitleImageView_);
  nameRow->addStretch(1);
  nameRow->addWidget(caption(QStringLiteral("Lv.")));
  nameRow->addWidget(levelLable_);

  integralLable_ = label(13, kNumberColor, QFont::Medium);
  contributeLable_ = label(13, kNumberColor, QFont::Medium);
  auto* numbersRow = new QHBoxLayout;
  numbersRow->setSpacing(4);
  numbersRow->addWidget(caption(QStringLiteral("澜星币")));
  numbersRow->addWidget(integralLable_);
  numbersRow->addSpacing(16);
  numbersRow->addWidget(caption(QStringLiteral("贡献值")));
  numbersRow->addWidget(contributeLable_);
  numbersRow->addStretch(1);

  experienceLable_ = label(12, kNumberColor);
  auto* experienceRow = new QHBoxLayout;
  experienceRow->addWidget(caption(QStringLiteral("经验")));
  experienceRow->addStretch(1);
  experienceRow->addWidget(experienceLable_);

  // The track is as wide as the rule for the fill says, so fill and track always agree.
  progressTrack_ = new QWidget;
  progressTrack_->setFixedSize(qRound(progressTrackWidth()), kProgressTrackHeight);
  View::setBackgroundColor(progressTrack_, kTrackColor);
  View::layer(progressTrack_)->setCornerRadius(kProgressTrackHeight / 2.0);
  View::layer(progressTrack_)->setMasksToBounds(true);
  exProgressView_ = new QWidget(progressTrack_);
  // The constant starts at the full track width, an inset that stands for an empty bar. The fill
  // is in no layout, so this callback alone places it; qMax stops an inset wider than the track
  // from giving a negative width.
  m_viewToLeftEdgeLayout_ = new LayoutConstant(this, progressTrackWidth(), [this](qreal inset) {
    exProgressView_->setGeometry(0, 0, qMax(0, qRound(progressTrackWidth() - inset)), kProgressTrackHeight);
  });

  nextLevelLable_ = label(12, kCaptionColor);

  auto* details = new QVBoxLayout;
  details->setSpacing(6);
  details->addLayout(nameRow);
  details->addLayout(numbersRow);
  details->addLayout(experienceRow);
  details->addWidget(progressTrack_);
  details->addWidget(nextLevelLable_);
  details->addStretch(1);

  auto* main = new QHBoxLayout;
  // The side margins, the spacing and the avatar add up to kProgressTrackMargins: 15 + 66 + 17 +
  // 15 = 113. The track has a fixed width based on that sum, so a change to one of them needs the
  // same change in the constant, or the track no longer matches the details column.
  main->setContentsMargins(15, 18, 15, 0);
  main->setSpacing(17);
  main->addWidget(avatarImageView_, 0, Qt::AlignTop);
  main->addLayout(details, 1);

  auto* gap = new QWidget;
  gap->setFixedHeight(kBasicInfoGroupGap);
  View::setBackgroundColor(gap, QColor(0xF2, 0xF4, 0xF7));
  // This is the one layout installed on a widget. The labels and pictures above were made without
  // a parent, and Qt gives them contentView() as theirs when the nested rows are added here.
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(main, 1);
  column->addWidget(gap);

  // Set-up: the default avatar, tappable; the bar's gradient; an empty bar.
  avatarImageView_->setImage(Image::imageNamed(QString::fromLatin1(kDefaultAvatarImage)));
  View::setUserInteractionEnabled(avatarImageView_, true);
  auto* tap = new TapGestureRecognizer(avatarImageView_);
  // A guarded pointer, so a tap that arrives after the cell is deleted does nothing.
  QPointer<UserBasicInfoTableViewCell> self(this);
  tap->addTarget([self](GestureRecognizer*) {
    if (self) self->tapAction();
  });
  tap->attachTo(avatarImageView_);

  gradientLayer_ = new GradientLayer(exProgressView_);
  gradientLayer_->setLocations({0, 1});
  // Both points have the same y, so the colour changes from left to right only.
  gradientLayer_->setStartPoint(QPointF(0, 1));
  gradientLayer_->setEndPoint(QPointF(1, 1));
  // Has to come after the inset constant and the gradient layer are made, because updateProgress()
  // uses both without a check.
  updateProgress(0);
}

double UserBasicInfoTableViewCell::progressFraction(qint64 exp, qint64 expUpperLimit) {
  if (expUpperLimit <= 0) return 0;
  // The casts avoid integer division, which would give 0 for every value below the limit. 30 of
  // 120 gives 0.25; 150 of 120 gives 1.25, which the clamp brings down to 1.
  const double fraction = double(float(exp) / float(expUpperLimit));
  return std::clamp(fraction, 0.0, 1.0);
}

qreal UserBasicInfoTableViewCell::progressTrackWidth() {
  return DeviceProfile::current().screenWidth() - kProgressTrackMargins;
}

void UserBasicInfoTableViewCell::setLoginNetRespondBean(std::shared_ptr<LoginNetRespondBean> record) {
  if (!record) return;
  // The cell shares the record but copies its values into the labels once. A later change inside
  // the record shows only when the record is set again.
  loginNetRespondBean_ = std::move(record);
  fillFromRecord(*loginNetRespondBean_);
}

void UserBasicInfoTableViewCell::fillFromRecord(const LoginNetRespondBean& record) {
  nickNameLabel_->setText(record.nickname());
  // No placeholder: the default avatar gives way to the user's own picture.
  avatarImageView_->setImageWithURL(QUrl(record.userIcon()));
  levelLable_->setText(QString::number(record.level()));
  integralLable_->setText(QString::number(record.integral()));
  contributeLable_->setText(QString::number(record.credit()));
  // The user id is checked before the level, so this one account gets the star badge whatever its
  // level is.
  honoraryTitleImageName_ = record.userId() == AppLayerConstant::STAR_ID_OF_MXY()
                                ? QString::fromLatin1(kStarBadgeImage)
                                : NMImageHelper::honoraryImageFile(record.level());
  honoraryTitleImageView_->setImage(Image::imageNamed(honoraryTitleImageName_));
  updateProgress(progressFraction(record.exp(), record.expUpperLimit()));
  // The text shows the raw numbers while the bar is clamped: 150 of 120 reads "150/120" beside a
  // full bar.
  experienceLable_->setText(QStringLiteral("%1/%2").arg(record.exp()).arg(record.expUpperLimit()));
  nextLevelLable_->setText(FanLevelUpgradeHint(record.level()));
}

void UserBasicInfoTableViewCell::updateProgress(double fraction) {
  // A fraction that is not a number (or off the track) would draw outside the track.
  const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
  const qreal width = progressTrackWidth();
  // The inset goes first, because the fill view gets its height in the constant's callback and the
  // layer's frame below reads that height. On a screen 375 wide the track is 262: a fraction of
  // 0.25 gives an inset of 196.5 and a width of 65.5, and both the fill view and the layer round
  // to 66.
  m_viewToLeftEdgeLayout_->setConstant((1 - f) * width);
  gradientLayerWidth_ = f * width;
  gradientLayer_->setFrame(QRect(0, 0, qRound(gradientLayerWidth_), exProgressView_->height()));
  gradientLayer_->setColors({HexConvert::colorFromHexString(QString::fromLatin1(kFillStartColor)),
                             HexConvert::colorFromHexString(QString::fromLatin1(kFillEndColor))});
}

void UserBasicInfoTableViewCell::tapAction() {
  if (avatarTapActionBlock_) avatarTapActionBlock_();
}
