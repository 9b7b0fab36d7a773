#pragma once

#include "Platform/UI/TableViewCell.h"

#include <QString>

#include <memory>

class Label;
class Topic;

// Row 1 of the topic detail, 346 points high: the invitation to become the topic's master, with the
// line naming who created the topic and on which day (contentLable). A tap opens the application
// page; the row itself only shows.
class ApplyTopicMasterTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "ApplyTopicMasterTableViewCell";
  static constexpr int kHeight = 346;
  static inline const QString kCreationFormat = QStringLiteral("由%1在%2创建");
  static inline const QString kDateFormat = QStringLiteral("yyyy.MM.dd");

  explicit ApplyTopicMasterTableViewCell(QWidget* parent = nullptr);

  // "由<creator's nickname>在<creation day, local time>创建"; empty without a topic.
  static QString creationText(const Topic* topic);

  const std::shared_ptr<Topic>& topic() const { return topic_; }
  void setTopic(std::shared_ptr<Topic> topic);

  Label* contentLable() const { return contentLable_; }

 private:
  std::shared_ptr<Topic> topic_;
  Label* contentLable_ = nullptr;
};
