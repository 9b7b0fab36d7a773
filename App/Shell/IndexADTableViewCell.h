#pragma once

#include "App/Shell/SigninEnum.h"
#include "Platform/UI/TableViewCell.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class Banner;
class Button;
class NMCycleScrollView;

// The banner row at the top of the headline page and of the hot-topic list: a carousel of the
// banners' pictures that turns every 3 seconds, with the daily sign-in button over it (the
// headline page shows it, the hot-topic list hides it). Taps go to the owner's blocks.
class IndexADTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "IndexADTableViewCell";
  // The row's height in the lists that show it.
  static constexpr int kHeight = 168;
  static constexpr double kCarouselPeriodSeconds = 3;
  // How long resetView waits before rewinding the carousel.
  static constexpr qint64 kResetDelayMs = 500;

  explicit IndexADTableViewCell(QWidget* parent = nullptr);

  QWidget* adView() const { return adView_; }
  Button* signButton() const { return signButton_; }
  NMCycleScrollView* cycleScrollView() const { return cycleScrollView_; }
  // The picture addresses of the last binding, one per banner in order.
  QList<QUrl> imageUrls() const { return imageUrls_; }

  // One carousel page per banner, showing its cover picture; an empty list leaves no pages. Every
  // slot of the carousel gets its own image view, so one or two banners still fill the centre.
  void bindViewModel(const QList<std::shared_ptr<Banner>>& banners);
  // Rewinds the carousel to its first banner kResetDelayMs from now.
  void resetView();

  SigninEnum signinEnum() const { return signinEnum_; }
  // Hidden, not signed or signed; any other value is kept but leaves the button as it is.
  void setSigninEnum(SigninEnum signinEnum);

  // Called with the index of the banner tapped.
  void setTapActionBlock(std::function<void(int index)> block) { tapActionBlock_ = std::move(block); }
  // Called when the sign-in button is tapped.
  void setSignActionBlock(std::function<void()> block) { signActionBlock_ = std::move(block); }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutBanner();

  QWidget* adView_ = nullptr;
  Button* signButton_ = nullptr;
  NMCycleScrollView* cycleScrollView_ = nullptr;
  QList<QUrl> imageUrls_;
  SigninEnum signinEnum_ = SigninEnumHidden;
  std::function<void(int)> tapActionBlock_;
  std::function<void()> signActionBlock_;
};
