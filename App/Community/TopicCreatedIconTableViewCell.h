#pragma once

#include "Platform/UI/TableViewCell.h"

#include <QImage>

class Label;
class ProgressImageView;

// Row 0 of the topic creation form, 74 points high: "话题图标" and the icon, revealed from the bottom
// up as its upload runs. It wakes with the placeholder "update_icon_n.png" in full; a picture set
// replaces it, shown as far as the progress has reached.
class TopicCreatedIconTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicCreatedIconTableViewCell";
  static constexpr int kHeight = 74;
  static constexpr int kIconSide = 54;

  explicit TopicCreatedIconTableViewCell(QWidget* parent = nullptr) : TopicCreatedIconTableViewCell(QString::fromLatin1(kIdentifier), parent) {}
  // A form that keeps the cell for good makes it without an identifier: the table never pools it.
  explicit TopicCreatedIconTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

  // The picked icon; null until a pick.
  QImage image() const { return image_; }
  void setImage(const QImage& image);
  void setProgress(qreal progress, bool animated);

  ProgressImageView* progressView() const { return progressView_; }

 private:
  QImage image_;
  ProgressImageView* progressView_ = nullptr;
};
