#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class NMUILabel;
class NewsViewModel;

// A news row of the headline page: the title (grey once read) over source, comment count and age,
// with the cover picture on the right; without a cover the title takes the whole width.
class IndexNewsTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "IndexNewsTableViewCell";
  static constexpr int kHeight = 106;
  static constexpr int kImageWidth = 114;
  static constexpr int kTitleToImageGap = 17;

  explicit IndexNewsTableViewCell(QWidget* parent = nullptr);

  std::shared_ptr<NewsViewModel> viewModel() const { return viewModel_; }
  // Redoes the whole row; null leaves it as it was.
  void setViewModel(std::shared_ptr<NewsViewModel> viewModel);

  NMUILabel* newsTitleLabel() const { return newsTitleLabel_; }
  Label* sourceLabel() const { return sourceLabel_; }
  Label* commentNumLabel() const { return commentNumLabel_; }
  Label* timeLabel() const { return timeLabel_; }
  ImageView* iconImageView() const { return iconImageView_; }

 public:
  void prepareForReuse() override;

 private:
  std::shared_ptr<NewsViewModel> viewModel_;
  NMUILabel* newsTitleLabel_ = nullptr;
  Label* sourceLabel_ = nullptr;
  Label* commentNumLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
  ImageView* iconImageView_ = nullptr;
  QWidget* gap_ = nullptr;
};
