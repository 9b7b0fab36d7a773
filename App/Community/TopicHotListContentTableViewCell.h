#pragma once

#include "App/Community/TopicTitleListTableViewCell.h"
#include "CoreLib/Models/TopicFollowStateEnum.h"
#include "Platform/Runtime/Disposable.h"

#include <functional>
#include <optional>

class Button;

// A hot topic's row: the topic row with a follow button at its right end. The button shows
// "not_pay_attention_n.png" and takes taps while the topic is not followed, "pay_attention_n.png"
// and ignores taps once it is; it follows the shown topic's follow state, so a follow confirmed by
// the server, a login or a logout shows at once. A tap runs followTopicActionBlock with the topic.
class TopicHotListContentTableViewCell : public TopicTitleListTableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicHotListContentTableViewCell";
  static inline const QString kFollowedImageName = QStringLiteral("pay_attention_n.png");
  static inline const QString kNotFollowedImageName = QStringLiteral("not_pay_attention_n.png");

  explicit TopicHotListContentTableViewCell(QWidget* parent = nullptr);

  // What a follow state makes of the button: followed (true) or not (false); nothing for a state
  // that leaves it as it is (unknown, a request under way).
  static std::optional<bool> followedLookForState(int topicFollowStateEnum);

  Button* followButton() const { return followButton_; }
  Label* titleLabel() const { return titileLable(); }
  // Whether the button shows the topic as followed.
  bool showsFollowed() const { return showsFollowed_; }

  void setFollowTopicActionBlock(std::function<void(const std::shared_ptr<Topic>&)> block) {
    followTopicActionBlock_ = std::move(block);
  }

 protected:
  void topicDidChange() override;

 private:
  void showFollowed(bool followed);

  Button* followButton_ = nullptr;
  bool showsFollowed_ = false;
  Disposable followStateObservation_;
  std::function<void(const std::shared_ptr<Topic>&)> followTopicActionBlock_;
};
