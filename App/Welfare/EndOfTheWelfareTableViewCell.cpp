/*
 * Lays out the row of a finished giveaway once, in the constructor, and afterwards only exchanges
 * its content. setViewModel keeps the view model and writes its title and cover into the existing
 * widgets, and prepareForReuse stops the cover's load before the cell serves another row. The veil
 * and its mark are children of the cover view, so they stay in place when the picture changes.
 */
#include "App/Welfare/EndOfTheWelfareTableViewCell.h"

#include "App/Welfare/WelfareCellStyle.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

EndOfTheWelfareTableViewCell::EndOfTheWelfareTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  using namespace WelfareCellStyle;
  setShowsSeparator(false);
  coverImageView_ = makeCoverImageView(kCoverHeight);
  titleLable_ = makeTitleLabel();
  titleLable_->setTextColor(kTextColor);

  // The veil and the mark over the cover.
  auto* veil = new QWidget(coverImageView_);
  // Alpha 0x66 is 102 of 255, or 40 %, so the picture stays visible under the black.
  View::setBackgroundColor(veil, QColor(0, 0, 0, 0x66));
  View::pinToSuperviewEdges(veil);
  auto* mark = new Label(QStringLiteral("已结束"));
  mark->setFont(Font::system(18, QFont::Bold));
  mark->setTextColor(Qt::white);
  mark->setAlignment(Qt::AlignCenter);
  mark->setFixedSize(96, 36);
  View::setBackgroundColor(mark, QColor(0x8D, 0x8D, 0x8D));
  // Half of the fixed 36-point height, which makes both ends half circles; a new height needs a
  // new radius.
  View::layer(mark)->setCornerRadius(18);
  View::layer(mark)->setMasksToBounds(true);
  auto* veilLayout = new QHBoxLayout(veil);
  veilLayout->addWidget(mark, 0, Qt::AlignCenter);

  auto* column = new QVBoxLayout(contentView());
  // The column has no side margins because cover and title bring their own, which lets the widget
  // from makeRowBand span the full width.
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
  column->addSpacing(2);
  column->addWidget(makeRowBand());
}

void EndOfTheWelfareTableViewCell::setViewModel(std::shared_ptr<WelfareViewModel> viewModel) {
  // A null row leaves the earlier view model, title and cover in place.
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  titleLable_->setText(viewModel_->title());
  coverImageView_->setImageWithURL(QUrl(viewModel_->coverImageUrl()));
  // Comes after the new title, whose length can change the size of the content.
  forgetContentSizes();
}

void EndOfTheWelfareTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // Otherwise a slow picture of the earlier row could still arrive once the cell shows another
  // one.
  coverImageView_->cancelCurrentImageLoad();
}
