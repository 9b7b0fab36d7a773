#pragma once

#include "Platform/UI/TableViewCell.h"

// The hot-topic list's first row, 38 points high: a search box drawn as a rounded field with a
// magnifier and "搜索话题". A tap on the row opens the topic search; the row itself holds no state.
class SearchTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "SearchTableViewCell";
  static constexpr int kHeight = 38;
  static inline const QString kPromptText = QStringLiteral("搜索话题");

  explicit SearchTableViewCell(QWidget* parent = nullptr);
};
