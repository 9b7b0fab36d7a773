/*
 * Shows one itinerary entry as a day and week column beside a title and a details line.
 * bindViewModel first writes the texts, then colours day, week and title by the entry's comparison
 * result; the time and the location line keep the grey given at construction.
 */
#include "App/Star/ItineraryDetailTableViewCell.h"

#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/ItineraryViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QBoxLayout>

namespace {

Label* itineraryDetailLabel(int pixels, QFont::Weight weight = QFont::Normal) {
  auto* label = new Label;
  label->setFont(Font::system(pixels, weight));
  label->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#8D8D8D")));
  return label;
}

}  // namespace

ItineraryDetailTableViewCell::ItineraryDetailTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  dataLabel_ = itineraryDetailLabel(22, QFont::Bold);
  weekLabel_ = itineraryDetailLabel(11);
  titleLabel_ = itineraryDetailLabel(15, QFont::Medium);
  timeLabel_ = itineraryDetailLabel(12);
  locationAndTypeLabel_ = itineraryDetailLabel(12);
  for (Label* label : {dataLabel_, weekLabel_}) label->setAlignment(Qt::AlignHCenter);

  auto* day = new QVBoxLayout;
  day->setSpacing(0);
  day->addWidget(dataLabel_);
  day->addWidget(weekLabel_);
  auto* details = new QHBoxLayout;
  details->setSpacing(10);
  details->addWidget(timeLabel_);
  // The stretch hands the spare width to this label, so the time stays only as wide as its text.
  details->addWidget(locationAndTypeLabel_, 1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(titleLabel_);
  texts->addLayout(details);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 8, 15, 8);
  row->setSpacing(14);
  row->addLayout(day);
  row->addLayout(texts, 1);
  // Day numbers of one or two digits take the same width, so titles line up from row to row at x
  // 15 + 40 + 14 = 69, unless a week text needs more than 40.
  dataLabel_->setFixedWidth(40);
}

void ItineraryDetailTableViewCell::bindViewModel(const std::shared_ptr<ItineraryViewModel>& entry) {
  // A null entry leaves the texts and colours of the last binding in place.
  if (!entry) return;
  dataLabel_->setText(entry->travelDay());
  titleLabel_->setText(entry->travelEvent());
  weekLabel_->setText(entry->travelWeek());
  timeLabel_->setText(entry->travelTime());
  locationAndTypeLabel_->setText(QStringLiteral("%1 | %2").arg(entry->travelLocation(), entry->travelType()));
  const QColor grey = HexConvert::colorFromHexString(QStringLiteral("#8D8D8D"));
  const QColor dark = HexConvert::colorFromHexString(QStringLiteral("#343434"));
  const QColor blue = HexConvert::colorFromHexString(QStringLiteral("#42B8FF"));
  QColor day, title, week;
  // For 0 the title is blue while day and week are dark; -1 and 1 give all three labels one
  // colour.
  switch (entry->comparisonResult()) {
    case -1: day = title = week = grey; break;
    case 0: day = week = dark; title = blue; break;
    case 1: day = title = week = dark; break;
    // Returns before the setters because the three colours are still invalid here. The texts are
    // already new, while the labels keep the colours they had.
    default: return;
  }
  dataLabel_->setTextColor(day);
  titleLabel_->setTextColor(title);
  weekLabel_->setTextColor(week);
}
