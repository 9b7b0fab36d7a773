#include "App/Welfare/DistributeWelfareTableViewCell.h"

#include "App/Welfare/WelfareCellStyle.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QColor kDistributeTrackColor(0xE8, 0xE8, 0xE8);
constexpr int kParticipantWidth = 84;
constexpr int kParticipantHeight = 30;
}  // namespace

DistributeWelfareTableViewCell::DistributeWelfareTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  using namespace WelfareCellStyle;
  setShowsSeparator(false);
  coverImageView_ = makeCoverImageView(kCoverHeight);
  titleLable_ = makeTitleLabel();

  progressView_ = new QWidget;
  progressView_->setFixedSize(int(progressTrackWidth()), kProgressHeight);
  View::layer(progressView_)->setCornerRadius(kProgressHeight / 2.0);
  View::layer(progressView_)->setMasksToBounds(true);
  View::setBackgroundColor(progressView_, kDistributeTrackColor);
  restView_ = new QWidget(progressView_);
  View::setBackgroundColor(restView_, kDistributeTrackColor);

  auto* surplusTitle = makeTextLabel(12);
  surplusTitle->setText(QStringLiteral("剩余名额"));
  surplusPeopleLable_ = makeTextLabel(12, kBlueColor);
  totalPeopleLable_ = makeTextLabel(12);
  totalPeopleLable_->setAlignment(Qt::AlignRight);
  auto* counts = new QHBoxLayout;
  counts->setSpacing(4);
  counts->addWidget(surplusTitle);
  counts->addWidget(surplusPeopleLable_);
  counts->addStretch(1);
  counts->addWidget(totalPeopleLable_);

  auto* bar = new QVBoxLayout;
  bar->setSpacing(8);
  bar->addWidget(progressView_);
  bar->addLayout(counts);

  participantLabel_ = new Label;
  participantLabel_->setFont(Font::system(14, QFont::Medium));
  participantLabel_->setTextColor(Qt::white);
  participantLabel_->setAlignment(Qt::AlignCenter);
  participantLabel_->setFixedSize(kParticipantWidth, kParticipantHeight);
  View::layer(participantLabel_)->setCornerRadius(kParticipantHeight / 2.0);
  View::layer(participantLabel_)->setMasksToBounds(true);

  // 16 on the left, the track, then the badge's column of 120.
  auto* progressRow = new QHBoxLayout;
  progressRow->setContentsMargins(16, 0, 16, 0);
  progressRow->setSpacing(0);
  progressRow->addLayout(bar);
  progressRow->addStretch(1);
  progressRow->addWidget(participantLabel_, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, kCoverMargin, 0, 0);
  column->setSpacing(10);
  auto* coverRow = new QHBoxLayout;
  coverRow->setContentsMargins(kCoverMargin, 0, kCoverMargin, 0);
  coverRow->addWidget(coverImageView_);
  column->addLayout(coverRow);
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(16, 0, 16, 0);
  titleRow->addWidget(titleLable_);
  column->addLayout(titleRow);
  column->addLayout(progressRow);
  column->addSpacing(2);
  column->addWidget(makeRowBand());

  // The fill: left to right, made once.
  gradientLayer_ = new GradientLayer(progressView_);
  gradientLayer_->setLocations({0, 1});
  gradientLayer_->setStartPoint(QPointF(0, 1));
  gradientLayer_->setEndPoint(QPointF(1, 1));
  gradientLayer_->setColors({HexConvert::colorFromHexString(QStringLiteral("#6BD0FC")),
                             HexConvert::colorFromHexString(QStringLiteral("#42B8FF"))});
  viewToLeftEdgeLayout_ = new LayoutConstant(this, progressTrackWidth(), [this](qreal rest) {
    const int width = int(progressTrackWidth());
    restView_->setGeometry(width - qRound(rest), 0, qRound(rest), kProgressHeight);
  });
  showProgress(0);
}

float DistributeWelfareTableViewCell::progressRatio(qint64 currentPeopleNumber, qint64 peopleTotalNumber) {
  if (peopleTotalNumber <= 0) return 0;
  const float ratio = float(currentPeopleNumber) / float(peopleTotalNumber);
  return std::clamp(ratio, 0.0f, 1.0f);
}

qreal DistributeWelfareTableViewCell::progressTrackWidth() {
  return DeviceProfile::current().screenWidth() - kProgressTrackMargins;
}

bool DistributeWelfareTableViewCell::participantStyle(int state, QString* text, QColor* background) {
  const struct {
    int state;
    const char* text;
    const char* background;
  } styles[] = {
      {WelfareStateEnumEnded, "已结束", "#8D8D8D"},
      {WelfareStateEnumAwaitingDraw, "待开奖", "#8D8D8D"},
      {WelfareStateEnumParticipated, "已参与", "#FECD4C"},
      {WelfareStateEnumOpen, "点击参与", "#44B8FF"},
      // Not eligible reads as open here; the detail tells the user why they cannot join.
      {WelfareStateEnumNotEligible, "点击参与", "#44B8FF"},
  };
  for (const auto& style : styles) {
    if (style.state != state) continue;
    if (text) *text = QString::fromUtf8(style.text);
    if (background) *background = HexConvert::colorFromHexString(QString::fromLatin1(style.background));
    return true;
  }
  return false;
}

void DistributeWelfareTableViewCell::setViewModel(std::shared_ptr<WelfareViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  const WelfareViewModel& row = *viewModel_;
  titleLable_->setText(row.title());
  showProgress(progressRatio(row.currentPeopleNumber(), row.peopleTotalNumber()));
  totalPeopleLable_->setText(QStringLiteral("仅限%1人参与").arg(row.peopleTotalNumber()));
  surplusPeopleLable_->setText(QString::number(row.peopleTotalNumber() - row.currentPeopleNumber()));
  coverImageView_->setImageWithURL(QUrl(row.coverImageUrl()));
  QString text;
  QColor background;
  if (participantStyle(row.state(), &text, &background)) {
    participantLabel_->setText(text);
    View::setBackgroundColor(participantLabel_, background);
  }
  forgetContentSizes();
}

void DistributeWelfareTableViewCell::showProgress(float ratio) {
  ratio_ = ratio;
  const qreal width = progressTrackWidth();
  viewToLeftEdgeLayout_->setConstant((1 - ratio) * width);
  gradientLayer_->setFrame(QRect(0, 0, qRound(width * ratio), kProgressHeight));
}

void DistributeWelfareTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  coverImageView_->cancelCurrentImageLoad();
}

void DistributeWelfareTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  viewToLeftEdgeLayout_->apply();
}
