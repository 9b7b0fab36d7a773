#pragma once

#include "Platform/UI/TableViewCell.h"

class Label;

// The search results' first row when no topic has exactly the searched name, 69 points high: a
// plus sign, "创建话题" and the proposed name, shown as it is given.
class TopicCreatedTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicCreatedTableViewCell";
  static inline const QString kCreateText = QStringLiteral("创建话题");

  explicit TopicCreatedTableViewCell(QWidget* parent = nullptr);

  QString topicTitle() const { return topicTitle_; }
  void setTopicTitle(QString topicTitle);
  Label* topicNameLable() const { return topicNameLable_; }

 private:
  QString topicTitle_;
  Label* topicNameLable_ = nullptr;
};
