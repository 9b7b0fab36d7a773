/*
 * Builds the row of a prop exchange and turns a tap on its button into a call of the opener's
 * block. The constructor lays out the cover on the left and the texts with the button on the
 * right, then connects the button. setViewModel fills these widgets from an activity and keeps it,
 * as the tap hands over that same object.
 */
#include "App/Welfare/ExchangeWelfareTableViewCell.h"

#include "App/Welfare/WelfareCellStyle.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kExchangeCoverWidth = 120;
constexpr int kExchangeCoverHeight = 90;
}  // namespace

ExchangeWelfareTableViewCell::ExchangeWelfareTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  using namespace WelfareCellStyle;
  setShowsSeparator(false);
  coverImageView_ = makeCoverImageView(kExchangeCoverHeight);
  // The shared helper is given only a height, so the width is fixed here and the cover stays 120 x
  // 90 in a row of any width.
  coverImageView_->setFixedWidth(kExchangeCoverWidth);
  titleLable_ = makeTitleLabel();

  auto* surplusTitle = makeTextLabel(12);
  surplusTitle->setText(QStringLiteral("剩余数量"));
  surplusLable_ = makeTextLabel(12, kBlueColor);
  auto* surplusRow = new QHBoxLayout;
  surplusRow->setSpacing(4);
  surplusRow->addWidget(surplusTitle);
  surplusRow->addWidget(surplusLable_);
  surplusRow->addStretch(1);
  conditionLabel_ = makeTextLabel(12);
  // Zero lifts the line limit, as in UIKit, so a long condition wraps onto further lines.
  conditionLabel_->setNumberOfLines(0);

  participationButton_ = new Button;
  participationButton_->setTitle(QStringLiteral("兑换"));
  participationButton_->setTitleFont(Font::system(14, QFont::Medium));
  participationButton_->setTitleColor(Qt::white);
  participationButton_->setFixedSize(64, 28);
  View::setBackgroundColor(participationButton_, kBlueColor);
  View::layer(participationButton_)->setCornerRadius(14);
  View::layer(participationButton_)->setMasksToBounds(true);
  // The QPointer becomes null when the cell is destroyed, which the handler tests before using it.
  // Block and activity are read at the tap, so a reused cell passes on the activity it holds then.
  QPointer<ExchangeWelfareTableViewCell> self(this);
  participationButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self && self->exchangeActionBlock_) self->exchangeActionBlock_(self->viewModel_);
      },
      this);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(titleLable_);
  texts->addLayout(surplusRow);
  texts->addWidget(conditionLabel_);
  // Takes up spare height, which pushes the button to the bottom when the texts are short.
  texts->addStretch(1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(participationButton_);
  texts->addLayout(buttonRow);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(kCoverMargin, kCoverMargin + 4, 16, 12);
  row->setSpacing(12);
  // Aligned to the top so that the cover does not drift down beside a tall text column; the texts
  // take the remaining width.
  row->addWidget(coverImageView_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row);
  column->addWidget(makeRowBand());
}

void ExchangeWelfareTableViewCell::setViewModel(std::shared_ptr<WelfareActivity> viewModel) {
  // Stored before the null test, so a null activity replaces the earlier one while the widgets
  // keep what they showed.
  viewModel_ = std::move(viewModel);
  if (!viewModel_) return;
  const WelfareActivity& activity = *viewModel_;
  coverImageView_->setImageWithURL(QUrl(activity.coverImageUrl()));
  titleLable_->setText(activity.title());
  surplusLable_->setText(activity.isPropsNumberUnlimited() ? QStringLiteral("无限")
                                                           : QString::number(activity.propRemainingNumber()));
  conditionLabel_->setText(QStringLiteral("兑换条件: %1").arg(activity.limitation()));
  // Follows the texts because a condition with more lines can change the height of the content.
  forgetContentSizes();
}

void ExchangeWelfareTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // Keeps a late picture of the earlier activity from landing in the next row.
  coverImageView_->cancelCurrentImageLoad();
}
