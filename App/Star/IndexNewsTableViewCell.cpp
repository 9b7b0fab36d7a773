/*
 * Builds a news row from nested layouts and refills it on each setViewModel. The cover and the gap
 * beside it are always in the layout, and their fixed widths switch between full size and 0, so
 * the title column takes up whatever they give back. Values are read once per binding: a story
 * read later turns grey only when the row is bound again.
 */
#include "App/Star/IndexNewsTableViewCell.h"

#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/NewsViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QBoxLayout>

namespace {

// Row content inset from the cell's edges.
constexpr int kNewsRowMargin = 12;

Label* newsDetailLabel(QWidget* parent) {
  auto* label = new Label(parent);
  label->setFont(Font::system(12));
  label->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#8D8D8D")));
  return label;
}

}  // namespace

IndexNewsTableViewCell::IndexNewsTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  newsTitleLabel_ = new NMUILabel(contentView());
  newsTitleLabel_->setVerticalAlignment(NMUILabel::VerticalAlignmentTop);
  newsTitleLabel_->setNumberOfLines(2);
  newsTitleLabel_->setFont(Font::system(16));
  sourceLabel_ = newsDetailLabel(contentView());
  commentNumLabel_ = newsDetailLabel(contentView());
  timeLabel_ = newsDetailLabel(contentView());
  iconImageView_ = new ImageView(contentView());
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(iconImageView_)->setMasksToBounds(true);
  // The gap is a widget of its own, with the row's spacing at 0, because layout spacing could not
  // be collapsed together with the cover.
  gap_ = new QWidget(contentView());

  auto* details = new QHBoxLayout;
  details->setSpacing(10);
  details->addWidget(sourceLabel_);
  details->addWidget(commentNumLabel_);
  details->addStretch(1);
  details->addWidget(timeLabel_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  // The stretch gives the title all the height the details line leaves, which keeps the details at
  // the bottom under a one-line title.
  texts->addWidget(newsTitleLabel_, 1);
  texts->addLayout(details);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(kNewsRowMargin, kNewsRowMargin, kNewsRowMargin, kNewsRowMargin);
  row->setSpacing(0);
  row->addLayout(texts, 1);
  row->addWidget(gap_);
  row->addWidget(iconImageView_);
  // The height is 106 - 2 * 12 = 82 and stays fixed; only the width changes later.
  iconImageView_->setFixedSize(kImageWidth, kHeight - 2 * kNewsRowMargin);
  gap_->setFixedWidth(kTitleToImageGap);
}

void IndexNewsTableViewCell::setViewModel(std::shared_ptr<NewsViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  newsTitleLabel_->setText(viewModel_->newsTitle());
  sourceLabel_->setText(viewModel_->newsSource());
  commentNumLabel_->setText(QString::number(viewModel_->commentNum()));
  timeLabel_->setText(viewModel_->newsTime());
  // Set on each binding, since a reused row may still have the colour of a story with the other
  // read state.
  newsTitleLabel_->setTextColor(HexConvert::colorFromHexString(viewModel_->isRead() ? QStringLiteral("#8D8D8D")
                                                                                      : QStringLiteral("#343434")));
  const bool hasCover = !isEmpty::isEmpty(viewModel_->imageUrl());
  // Both widths are set in both cases, so a row reused after one without a cover gets its picture
  // space back. In a row 375 wide the title has 375 - 24 - 114 - 17 = 220 with a cover and 351
  // without.
  iconImageView_->setFixedWidth(hasCover ? kImageWidth : 0);
  gap_->setFixedWidth(hasCover ? kTitleToImageGap : 0);
  iconImageView_->setImageWithURL(QUrl(viewModel_->imageUrl()));
}

// Keeps a late picture of the previous story out of the reused row.
void IndexNewsTableViewCell::prepareForReuse() { iconImageView_->cancelCurrentImageLoad(); }
