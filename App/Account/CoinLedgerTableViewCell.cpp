/*
 * Shows one coin ledger entry as a title, a time and a signed amount. The constructor builds the
 * labels once, and setIntegralDetail() stores an entry and has fill() write it into them. Cells
 * are reused for other rows, so fill() must set the visibility of both amount labels each time and
 * not rely on what the previous entry left.
 */
#include "App/Account/CoinLedgerTableViewCell.h"

#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kStatementTitleColor(0x33, 0x33, 0x33);
const QColor kTimeColor(0x99, 0x99, 0x99);
const QColor kIncreaseColor(0xFF, 0x7A, 0x2F);
const QColor kConsumeColor(0x35, 0xA2, 0xEE);
const QColor kHairlineColor(0xE5, 0xE5, 0xE5);

Label* amountLabel(const QColor& color) {
  auto* label = new Label;
  label->setFont(Font::system(17, QFont::Medium));
  label->setTextColor(color);
  label->setAlignment(Qt::AlignRight);
  // Hidden until fill() has an entry and picks one of the two labels.
  label->setHidden(true);
  return label;
}
}  // namespace

CreditsSpecificationTableViewCell::CreditsSpecificationTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  titleLable_ = new Label;
  titleLable_->setFont(Font::system(15));
  titleLable_->setTextColor(kStatementTitleColor);
  // Wraps at the label's width, so a long event makes the row taller.
  titleLable_->setNumberOfLines(0);
  timeLable_ = new Label;
  timeLable_->setFont(Font::system(12));
  timeLable_->setTextColor(kTimeColor);
  increaseLable_ = amountLabel(kIncreaseColor);
  consumeLable_ = amountLabel(kConsumeColor);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(titleLable_);
  texts->addWidget(timeLable_);
  // Both amounts sit in one place; only one of them shows.
  auto* amounts = new QVBoxLayout;
  amounts->setSpacing(0);
  amounts->addWidget(increaseLable_);
  amounts->addWidget(consumeLable_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(15, 12, 15, 12);
  row->setSpacing(15);
  // The texts take the spare width, while the amount keeps the width it needs.
  row->addLayout(texts, 1);
  row->addLayout(amounts);

  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, kHairlineColor);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row);
  column->addWidget(hairline);
}

// The cell shares ownership of the entry, so the entry outlives its removal from the list while
// the cell holds it.
void CreditsSpecificationTableViewCell::setIntegralDetail(std::shared_ptr<IntegralDetail> integralDetail) {
  integralDetail_ = std::move(integralDetail);
  fill();
}

void CreditsSpecificationTableViewCell::fill() {
  // A row without an entry must be blanked, or a reused cell would still show the previous one.
  if (!integralDetail_) {
    titleLable_->setText(QString());
    timeLable_->setText(QString());
    increaseLable_->setHidden(true);
    consumeLable_->setHidden(true);
    return;
  }
  titleLable_->setText(integralDetail_->event());
  const qint64 integral = integralDetail_->integral();
  // The split is at 1, not 0: an amount of 1 is income, while 0 goes to the spending label with
  // the negative amounts.
  const bool income = integral >= 1;
  increaseLable_->setHidden(!income);
  consumeLable_->setHidden(income);
  // Just the visible label gets a new text; the hidden one may still hold an earlier entry's
  // amount.
  if (income) {
    increaseLable_->setText(QStringLiteral("+%1").arg(integral));
  } else {
    // A negative amount brings its own minus sign; nothing spent still reads as spending: "-0".
    consumeLable_->setText(integral == 0 ? QStringLiteral("-0") : QString::number(integral));
  }
  timeLable_->setText(
      ProjectHelper::formatTimeFromCurrentTimeInterval(integralDetail_->time(), QString::fromLatin1(kTimeFormat)));
}
