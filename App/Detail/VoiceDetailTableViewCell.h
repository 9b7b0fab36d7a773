#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/UI/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class Button;
class DetailPublisherHeaderView;
class DetailViewModel;
class HistogramsView;
class Label;
class LayoutConstant;
class PlayerController;
class ScrollView;

// Row 0 of the detail screen for a voice post: the author line, a play/pause button, the post's
// level bars in a strip that slides sideways under a progress pointer, the elapsed and total time,
// and an optional topic button. It follows the app's one voice player and shows its state only while
// the player's current post is this cell's post. The row is kHeight high.
class VoiceDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "VoiceDetailTableViewCell";
  static constexpr int kHeight = 249;
  // The pointer's place while nothing plays.
  static constexpr qreal kPointerRest = 13;
  // The pointer's distance to the bottom without and with the topic button.
  static constexpr qreal kPointerBottomWithoutTopic = 27;
  static constexpr auto kPlayImage = "play.png";
  static constexpr auto kPauseImage = "pause.png";

  // Follows `player`, the app's shared one unless a test gives its own.
  explicit VoiceDetailTableViewCell(PlayerController* player = nullptr, QWidget* parent = nullptr);

  const std::shared_ptr<DetailViewModel>& viewModel() const { return viewModel_; }
  // Binds at once (also the same model again); null changes nothing.
  void setViewModel(std::shared_ptr<DetailViewModel> viewModel);
  bool showTopic() const { return showTopic_.get(); }
  void setShowTopic(bool showTopic) { showTopic_.set(showTopic); }

  void setTapTopicActionBlock(std::function<void(const QString& topicID, const QString& topicName)> block) {
    tapTopicActionBlock_ = std::move(block);
  }
  void setTapPlayActionBlock(std::function<void(const std::shared_ptr<DetailViewModel>&)> block) {
    tapPlayActionBlock_ = std::move(block);
  }
  void setTapAvatarImageActionBlock(std::function<void(const std::shared_ptr<DetailViewModel>&)> block) {
    tapAvatarImageActionBlock_ = std::move(block);
  }

  // Half the strip's free width: (screen width - 125) / 2. Past it the bars move, not the pointer.
  static qreal halfWidthMargin();
  // "mm:ss" of a length in whole seconds, minutes unpadded from ten minutes on.
  static QString lengthText(qint64 seconds);

  // Rebuilds the bars from the post's levels.
  void analyticalDataToHistograms();
  // Pointer and strip for a stopped post, and for the player's position.
  void resetHistogram();
  void updateHistogram();
  void updateTime();
  void resetTime();

  QList<float> histograms() const { return histograms_; }
  DetailPublisherHeaderView* headerView() const { return headerView_; }
  Button* topicButton() const { return topicButton_; }
  Button* playerButton() const { return playerButton_; }
  // The picture the play button shows: kPlayImage or kPauseImage.
  QString playerButtonImageName() const { return playerButtonImageName_; }
  Label* timeLabel() const { return timeLabel_; }
  ScrollView* scrollView() const { return scrollView_; }
  QWidget* progressPointer() const { return progressPointer_; }
  HistogramsView* histogramsView() const;
  LayoutConstant* widthOfScrollContentViewLayoutConstraint() const { return widthOfScrollContent_; }
  LayoutConstant* toLeftOfPlayerProgressPointerLayoutConstraint() const { return toLeftOfPointer_; }
  LayoutConstant* toBottomOfPlayerProgressPointerLayoutConstraint() const { return toBottomOfPointer_; }

  QSize sizeHint() const override;
  int heightForWidth(int width) const override { return kHeight; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void bindViewModel();
  int playStatusOfPost() const;
  void setPlayerButtonImage(const char* name);
  void placeViews();

  PlayerController& player_;
  std::shared_ptr<DetailViewModel> viewModel_;
  Observable<bool> showTopic_{false};
  std::function<void(const QString&, const QString&)> tapTopicActionBlock_;
  std::function<void(const std::shared_ptr<DetailViewModel>&)> tapPlayActionBlock_;
  std::function<void(const std::shared_ptr<DetailViewModel>&)> tapAvatarImageActionBlock_;
  QList<float> histograms_;

  DetailPublisherHeaderView* headerView_ = nullptr;
  Button* topicButton_ = nullptr;
  Button* playerButton_ = nullptr;
  QString playerButtonImageName_;
  Label* timeLabel_ = nullptr;
  ScrollView* scrollView_ = nullptr;
  QPointer<HistogramsView> histogramsView_;
  QWidget* progressPointer_ = nullptr;
  LayoutConstant* widthOfScrollContent_ = nullptr;
  LayoutConstant* toLeftOfPointer_ = nullptr;
  LayoutConstant* toBottomOfPointer_ = nullptr;
};
