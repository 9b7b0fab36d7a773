/*
 * Shows a heading with a fold sign and, when unfolded, the rule text of the model. Both parts sit
 * in one column layout, so hiding the text also takes it out of the row's measured height. A tap
 * on the sign runs the host's block, and the fold changes only through setIsUnfold.
 */
#include "App/Welfare/WelfareRuleTableViewCell.h"

#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WelfareRuleTableViewCell::WelfareRuleTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  auto* separator = new QWidget;
  separator->setFixedHeight(10);
  View::setBackgroundColor(separator, QColor(0xF2, 0xF2, 0xF2));
  auto* heading = new Label(QStringLiteral("活动规则"));
  heading->setFont(Font::system(15, QFont::Medium));
  heading->setTextColor(QColor(0x34, 0x34, 0x34));
  unfoldAndshrinkSignImageView_ = new ImageView;
  unfoldAndshrinkSignImageView_->setContentMode(ViewContentModeScaleAspectFit);
  unfoldAndshrinkSignImageView_->setFixedSize(22, 22);
  auto* headingRow = new QHBoxLayout;
  headingRow->setContentsMargins(15, 0, 15, 0);
  headingRow->addWidget(heading);
  headingRow->addStretch(1);
  headingRow->addWidget(unfoldAndshrinkSignImageView_);
  contentLabel_ = new Label;
  contentLabel_->setFont(Font::system(14));
  contentLabel_->setTextColor(QColor(0x66, 0x66, 0x66));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setLineSpacing(4);
  auto* contentRow = new QHBoxLayout;
  contentRow->setContentsMargins(15, 0, 15, 0);
  contentRow->addWidget(contentLabel_);

  auto* column = new QVBoxLayout(contentView());
  // Folded, the column adds up to kFoldedHeight: separator 10, spacing 12, sign 22 and bottom
  // margin 12 make 56. A change to one of these needs the same change in that constant.
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(12);
  column->addWidget(separator);
  column->addLayout(headingRow);
  column->addLayout(contentRow);
  column->addStretch(1);

  auto* tap = new TapGestureRecognizer(this);
  tap->attachTo(unfoldAndshrinkSignImageView_);
  tap->addTarget([this](GestureRecognizer*) { tapAction(); });
  // Sets the sign's image and hides the text, so both must exist by now.
  setIsUnfold(false);
}

// The text is replaced on each call, null included, so a reused cell does not keep the rule of an
// earlier model.
void WelfareRuleTableViewCell::setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  contentLabel_->setText(viewModel_ ? viewModel_->rule() : QString());
}

void WelfareRuleTableViewCell::setIsUnfold(bool isUnfold) {
  isUnfold_ = isUnfold;
  unfoldAndshrinkSignImageView_->setImage(
      Image::imageNamed(isUnfold ? QStringLiteral("wefare_unfold.png") : QStringLiteral("welfare_shrink.png")));
  // A Qt layout leaves out hidden widgets, so the text takes no height while folded.
  contentLabel_->setHidden(!isUnfold);
}

void WelfareRuleTableViewCell::tapAction() {
  if (tapActionBlock_) tapActionBlock_();
}
