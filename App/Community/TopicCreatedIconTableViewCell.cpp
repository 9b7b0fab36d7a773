/*
 * Builds the form row that shows a picture at a given upload progress. The picture and the
 * progress are set separately: a new picture does not reset the progress, so the caller sets both.
 */
#include "App/Community/TopicCreatedIconTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ProgressImageView.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>

TopicCreatedIconTableViewCell::TopicCreatedIconTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
  // White rows on the form's grey.
  View::setBackgroundColor(contentView(), Qt::white);
  auto* title = new Label(QStringLiteral("话题图标"));
  title->setFont(Font::system(15));
  title->setTextColor(QColor(0x33, 0x33, 0x33));
  progressView_ = new ProgressImageView;
  // The side of 54 plus the margins of 10 above and below makes the row's 74 points.
  progressView_->setFixedSize(kIconSide, kIconSide);
  View::layer(progressView_)->setCornerRadius(4);
  View::layer(progressView_)->setMasksToBounds(true);
  // The placeholder shows whole until a picture is picked.
  progressView_->setImage(Image::imageNamed(QStringLiteral("update_icon_n.png")).toImage());
  progressView_->setProgress(1, false);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 10, 15, 10);
  row->addWidget(title);
  row->addStretch();
  row->addWidget(progressView_);
}

void TopicCreatedIconTableViewCell::setImage(const QImage& image) {
  // A null image clears the stored pick but leaves the view as it was, so image() can be null
  // while an earlier picture still shows.
  image_ = image;
  if (!image.isNull()) progressView_->setImage(image);
}

void TopicCreatedIconTableViewCell::setProgress(qreal progress, bool animated) {
  progressView_->setProgress(progress, animated);
}
