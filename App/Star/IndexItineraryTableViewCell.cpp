/*
 * Lays out a day number beside four lines of text and fills them from the headline view model.
 * Both branches of bindViewModel write all five labels, so a reused row keeps nothing of an
 * earlier entry.
 */
#include "App/Star/IndexItineraryTableViewCell.h"

#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/HeadlineViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QBoxLayout>

namespace {

// The label is made without a parent; adding it to a layout installed on the content view gives it
// one.
Label* itineraryRowLabel(int pixels, const char* colour, QFont::Weight weight = QFont::Normal) {
  auto* label = new Label;
  label->setFont(Font::system(pixels, weight));
  label->setTextColor(HexConvert::colorFromHexString(QString::fromLatin1(colour)));
  return label;
}

}  // namespace

IndexItineraryTableViewCell::IndexItineraryTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  nextTravelTimeLabel_ = itineraryRowLabel(13, "#42B8FF");
  titleLabel_ = itineraryRowLabel(16, "#343434", QFont::Medium);
  locationAndTypeLabel_ = itineraryRowLabel(12, "#8D8D8D");
  timeLabel_ = itineraryRowLabel(12, "#8D8D8D");
  dateLabe_ = itineraryRowLabel(30, "#42B8FF", QFont::Bold);
  dateLabe_->setAlignment(Qt::AlignHCenter);
  // A fixed width keeps the texts at the same x, 12 + 56 + 12 = 80, even when the day is empty.
  dateLabe_->setFixedWidth(56);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(nextTravelTimeLabel_);
  texts->addWidget(titleLabel_);
  texts->addWidget(timeLabel_);
  texts->addWidget(locationAndTypeLabel_);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(12, 14, 15, 14);
  row->setSpacing(12);
  row->addWidget(dateLabe_);
  row->addLayout(texts, 1);
  // The page's grey band under the row sets it off from the news.
  View::setBackgroundColor(this, Qt::white);
}

void IndexItineraryTableViewCell::bindViewModel(const HeadlineViewModel& viewModel) {
  const auto entry = viewModel.itineraryViewModel();
  // Both checks are needed: the flag alone does not rule out a null entry, which the lines below
  // would dereference.
  if (viewModel.isHasNextTravel() && entry) {
    titleLabel_->setText(entry->travelEvent());
    nextTravelTimeLabel_->setText(QStringLiteral("下一行程：%1").arg(entry->travelNextTime()));
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the location text
    // is left as it is.
    locationAndTypeLabel_->setText(QStringLiteral("%1 | %2").arg(entry->travelLocation(), entry->travelType()));
    dateLabe_->setText(entry->travelDay());
    timeLabel_->setText(entry->travelTime());
    return;
  }
  titleLabel_->setText(QStringLiteral("暂无行程"));
  nextTravelTimeLabel_->setText(QStringLiteral("下一行程：无"));
  locationAndTypeLabel_->setText(QStringLiteral("暂无|暂无"));
  dateLabe_->setText(QString());
  timeLabel_->setText(ItineraryViewModel::placeholderText());
}
