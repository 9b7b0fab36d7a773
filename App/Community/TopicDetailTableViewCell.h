#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class Topic;

// Row 0 of the topic detail: the topic's icon and name, who published it (avatar and nickname) and
// its introduction, which wraps to as many lines as it needs; the table measures the row. Every
// topic set refills the row (a null topic empties it).
class TopicDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicDetailTableViewCell";
  static constexpr int kIconSize = 60;
  static constexpr int kPublisherIconSize = 20;

  explicit TopicDetailTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<Topic>& topic() const { return topic_; }
  void setTopic(std::shared_ptr<Topic> topic);
  // The texts only, no pictures: what a sizing cell needs.
  void setTexts(const std::shared_ptr<Topic>& topic);

  Label* topicNameLable() const { return topicNameLable_; }
  Label* topicAuthorLable() const { return topicAuthorLable_; }
  Label* briefLable() const { return briefLable_; }
  ImageView* topicIconImageView() const { return topicIconImageView_; }
  ImageView* publisherImageView() const { return publisherImageView_; }

 protected:
  void prepareForReuse() override;

 private:
  std::shared_ptr<Topic> topic_;
  Label* topicNameLable_ = nullptr;
  Label* topicAuthorLable_ = nullptr;
  Label* briefLable_ = nullptr;
  ImageView* topicIconImageView_ = nullptr;
  ImageView* publisherImageView_ = nullptr;
};
