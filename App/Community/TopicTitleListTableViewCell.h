#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class QHBoxLayout;
class Topic;

// A topic row, 69 points high: the topic's icon, its name and, below it, its introduction. The
// topic search lists its results with it and the topic picker its topics; the hot and followed
// topic lists build their rows on it. Every topic set refills the row (a null topic empties it).
class TopicTitleListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicTitleListTableViewCell";
  static constexpr int kHeight = 69;
  static constexpr int kIconSize = 45;

  explicit TopicTitleListTableViewCell(QWidget* parent = nullptr)
      : TopicTitleListTableViewCell(QString::fromLatin1(kIdentifier), true, parent) {}

  const std::shared_ptr<Topic>& topic() const { return topic_; }
  void setTopic(std::shared_ptr<Topic> topic);

  ImageView* iconImageView() const { return iconImageView_; }
  // Spelled as the picker has always spelled them.
  Label* titileLable() const { return titileLable_; }
  Label* contentLable() const { return contentLable_; }

 protected:
  // `showsIntro`: whether the row has the introduction line under the name.
  TopicTitleListTableViewCell(const QString& identifier, bool showsIntro, QWidget* parent);
  // Where a subclass puts what stands at the row's right end (a follow button).
  void addTrailingWidget(QWidget* widget);
  // Runs after the row shows a new topic.
  virtual void topicDidChange() {}
  void prepareForReuse() override;

 private:
  std::shared_ptr<Topic> topic_;
  ImageView* iconImageView_ = nullptr;
  Label* titileLable_ = nullptr;
  Label* contentLable_ = nullptr;
  QHBoxLayout* row_ = nullptr;
};
