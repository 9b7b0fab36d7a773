/*
 * Lays out one menu row as a column: an optional grey band on top, then a fixed 45-pixel row with
 * icon, title, unread dot and chevron. Callers fill the icon and title through the accessors,
 * while the dot is switched through its setter, which keeps the stored flag and the widget in
 * step.
 */
#include "App/Account/MineMenuTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kGroupGapColor(0xF2, 0xF4, 0xF7);
const QColor kMenuLineColor(0xE6, 0xE6, 0xE6);
const QColor kMenuTitleColor(0x33, 0x33, 0x33);
const QColor kChevronColor(0xC7, 0xC7, 0xCC);
const QColor kUnreadDotColor(0xFF, 0x4B, 0x4B);
constexpr int kMenuRowHeight = 45;
constexpr int kIconSize = 22;
constexpr int kMenuSideInset = 15;
}  // namespace

MineMenuTableViewCell::MineMenuTableViewCell(const QString& reuseIdentifier, int topGap, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
  // The cell draws its own line; the table's separator would double it.
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // With a gap of 0 no band widget is created at all, so the row starts at the cell's top edge.
  if (topGap > 0) {
    auto* gap = new QWidget;
    gap->setFixedHeight(topGap);
    View::setBackgroundColor(gap, kGroupGapColor);
    column->addWidget(gap);
  }

  auto* rowView = new QWidget;
  rowView->setFixedHeight(kMenuRowHeight);
  auto* row = new QHBoxLayout(rowView);
  row->setContentsMargins(kMenuSideInset, 0, kMenuSideInset, 0);
  row->setSpacing(10);
  iconImage_ = new ImageView;
  iconImage_->setFixedSize(kIconSize, kIconSize);
  iconImage_->setContentMode(ViewContentModeScaleAspectFit);
  titleLabel_ = new Label;
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setTextColor(kMenuTitleColor);
  messageImageView_ = new QWidget;
  messageImageView_->setFixedSize(kUnreadDotSize, kUnreadDotSize);
  View::setBackgroundColor(messageImageView_, kUnreadDotColor);
  // Half of the 8-pixel side gives a radius of 4, which turns the square into a circle.
  View::layer(messageImageView_)->setCornerRadius(kUnreadDotSize / 2.0);
  auto* chevron = new Label(QStringLiteral("›"));
  chevron->setFont(Font::system(22));
  chevron->setTextColor(kChevronColor);
  row->addWidget(iconImage_);
  // Only the title stretches, which pushes the dot and the chevron to the right edge.
  row->addWidget(titleLabel_, 1);
  row->addWidget(messageImageView_);
  row->addWidget(chevron);
  column->addWidget(rowView);

  // The line sits on the row's bottom edge, indented like the icon.
  lineView_ = new QWidget(rowView);
  View::setBackgroundColor(lineView_, kMenuLineColor);
  // The line is placed by hand, outside the layout: y is 45 - 1 = 44, the row's last pixel. Its
  // width of 2000 is meant to exceed the row, and the parent clips the rest, so no resize handling
  // is needed.
  lineView_->setGeometry(kMenuSideInset, kMenuRowHeight - 1, 2000, 1);

  // The dot starts hidden and follows showUnreadMessageSign from then on.
  setShowUnreadMessageSign(false);
}

void MineMenuTableViewCell::setShowUnreadMessageSign(bool show) {
  showUnreadMessageSign_ = show;
  messageImageView_->setVisible(show);
}
