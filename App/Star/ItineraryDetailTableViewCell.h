#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ItineraryViewModel;
class Label;

// One entry of a month table on the itinerary screen: day, event and weekday coloured by whether
// the entry lies on an earlier day (grey), today (blue event) or a later day.
class ItineraryDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "ItineraryDetailTableViewCell";
  static constexpr int kHeight = 66;

  explicit ItineraryDetailTableViewCell(QWidget* parent = nullptr);

  // Null leaves the row as it was.
  void bindViewModel(const std::shared_ptr<ItineraryViewModel>& entry);

  Label* dataLabel() const { return dataLabel_; }
  Label* titleLabel() const { return titleLabel_; }
  Label* weekLabel() const { return weekLabel_; }
  Label* timeLabel() const { return timeLabel_; }
  Label* locationAndTypeLabel() const { return locationAndTypeLabel_; }

 private:
  Label* dataLabel_ = nullptr;
  Label* titleLabel_ = nullptr;
  Label* weekLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
  Label* locationAndTypeLabel_ = nullptr;
};
