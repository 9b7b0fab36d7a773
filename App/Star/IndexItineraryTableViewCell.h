/*
 * The row stores only its labels and no itinerary data, so a change in the view model shows after
 * the next bindViewModel.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

class HeadlineViewModel;
class Label;

// The headline page's row of the star's next itinerary entry, or "暂无行程" when there is none.
class IndexItineraryTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "IndexItineraryTableViewCell";
  // Less the two 14-point margins this leaves 90; three gaps of 6 take 18, so 72 remain for the
  // four text lines.
  static constexpr int kHeight = 118;

  explicit IndexItineraryTableViewCell(QWidget* parent = nullptr);

  void bindViewModel(const HeadlineViewModel& viewModel);

  Label* nextTravelTimeLabel() const { return nextTravelTimeLabel_; }
  Label* titleLabel() const { return titleLabel_; }
  Label* locationAndTypeLabel() const { return locationAndTypeLabel_; }
  Label* timeLabel() const { return timeLabel_; }
  Label* dateLabe() const { return dateLabe_; }

 private:
  Label* nextTravelTimeLabel_ = nullptr;
  Label* titleLabel_ = nullptr;
  Label* locationAndTypeLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
  Label* dateLabe_ = nullptr;
};
