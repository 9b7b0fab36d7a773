#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class IntegralDetail;
class Label;

// One row of the coin ledger: the event (wrapping over as many lines as it needs) with its time
// below, and the amount on the right: income as "+5" in the income label, spending as "-3" in the
// spending label, where an amount of 0 reads "-0". A 1-point hairline closes the row, so a row is
// its content's height plus 1.
class CreditsSpecificationTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "CreditsSpecificationTableViewCell";
  // Recent entries read as relative texts ("刚刚", "5分钟前", "昨天"), older ones in this format.
  static constexpr auto kTimeFormat = "yy-MM-dd HH:mm";

  explicit CreditsSpecificationTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<IntegralDetail>& integralDetail() const { return integralDetail_; }
  // Every entry set refills the labels; none empties them.
  void setIntegralDetail(std::shared_ptr<IntegralDetail> integralDetail);

  // Spelled as the screen has always spelled them.
  Label* titleLable() const { return titleLable_; }
  Label* timeLable() const { return timeLable_; }
  Label* increaseLable() const { return increaseLable_; }
  Label* consumeLable() const { return consumeLable_; }

 private:
  void fill();

  std::shared_ptr<IntegralDetail> integralDetail_;
  Label* titleLable_ = nullptr;
  Label* timeLable_ = nullptr;
  Label* increaseLable_ = nullptr;
  Label* consumeLable_ = nullptr;
};
