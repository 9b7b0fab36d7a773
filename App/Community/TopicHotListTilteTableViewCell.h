#pragma once

#include "Platform/UI/TableViewCell.h"

// The heading above a list of topics, 34 points high: a blue mark and "热门话题". The hot-topic
// list shows it under its banners, the topic picker above its topics. It holds no state.
class TopicHotListTilteTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicHotListTilteTableViewCell";
  static constexpr int kHeight = 34;
  static inline const QString kTitleText = QStringLiteral("热门话题");

  explicit TopicHotListTilteTableViewCell(QWidget* parent = nullptr);
};
