#pragma once

#include "App/Community/TopicTitleListTableViewCell.h"

// A followed topic's row: its icon and its name.
class TopicFollowedListTableViewCell : public TopicTitleListTableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicFollowedListTableViewCell";

  explicit TopicFollowedListTableViewCell(QWidget* parent = nullptr)
      : TopicTitleListTableViewCell(QString::fromLatin1(kIdentifier), false, parent) {}

  Label* titleLable() const { return titileLable(); }
};
