#pragma once

#include "Platform/UI/TableViewCell.h"

#include <QColor>
#include <QString>

#include <memory>

class GradientLayer;
class ImageView;
class Label;
class LayoutConstant;
class WelfareViewModel;

// A giveaway that is not over: the cover, the title, a bar of the places taken (a left-to-right blue
// gradient over a grey track W - 136 points wide, W the screen's width), the places left, the total
// ("仅限%zi人参与") and a badge with the user's state. The bar's ratio is clamped to 0..1, and a
// giveaway without places (total 0 or less) shows an empty bar.
class DistributeWelfareTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "DistributeWelfareTableViewCell";
  // The track is the screen's width less these points (16 on the left, 120 for the badge's column).
  static constexpr int kProgressTrackMargins = 136;
  static constexpr int kProgressHeight = 6;

  explicit DistributeWelfareTableViewCell(QWidget* parent = nullptr);

  // The share of places taken, for the bar: current / total in single precision, 0 when the total
  // is 0 or less, held within 0 and 1.
  static float progressRatio(qint64 currentPeopleNumber, qint64 peopleTotalNumber);
  static qreal progressTrackWidth();
  // The badge's text and colour for a state; false for a state without one (the badge is left as it was).
  static bool participantStyle(int state, QString* text, QColor* background);

  const std::shared_ptr<WelfareViewModel>& viewModel() const { return viewModel_; }
  // A null row changes nothing.
  void setViewModel(std::shared_ptr<WelfareViewModel> viewModel);

  ImageView* coverImageView() const { return coverImageView_; }
  Label* titleLable() const { return titleLable_; }
  Label* surplusPeopleLable() const { return surplusPeopleLable_; }
  Label* totalPeopleLable() const { return totalPeopleLable_; }
  QWidget* progressView() const { return progressView_; }
  Label* participantLabel() const { return participantLabel_; }
  GradientLayer* gradientLayer() const { return gradientLayer_; }
  // Width of the track not yet taken: (1 - r) x track width.
  LayoutConstant* m_viewToLeftEdgeLayout() const { return viewToLeftEdgeLayout_; }
  bool didSetupConstraints() const { return didSetupConstraints_; }
  void updateConstraints() { didSetupConstraints_ = true; }

  void prepareForReuse() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showProgress(float ratio);

  std::shared_ptr<WelfareViewModel> viewModel_;
  ImageView* coverImageView_ = nullptr;
  Label* titleLable_ = nullptr;
  Label* surplusPeopleLable_ = nullptr;
  Label* totalPeopleLable_ = nullptr;
  QWidget* progressView_ = nullptr;
  QWidget* restView_ = nullptr;
  Label* participantLabel_ = nullptr;
  GradientLayer* gradientLayer_ = nullptr;
  LayoutConstant* viewToLeftEdgeLayout_ = nullptr;
  float ratio_ = 0;
  bool didSetupConstraints_ = false;
};
