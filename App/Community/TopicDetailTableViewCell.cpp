/*
 * Lays out a row with a topic's icon, name, publisher and introduction, and fills it from a topic.
 * The constructor builds the fixed widget tree once; after that only the contents change. setTopic
 * keeps the topic, fills the labels through setTexts and starts both picture loads, while setTexts
 * alone serves for measuring. prepareForReuse stops those loads before the row goes to another
 * topic.
 */
#include "App/Community/TopicDetailTableViewCell.h"

#include "CoreLib/Models/Topic.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QColor kTopicDetailNameColor(0x33, 0x33, 0x33);
const QColor kTopicDetailAuthorColor(0x8D, 0x8D, 0x8D);
const QColor kTopicDetailBriefColor(0x66, 0x66, 0x66);
const QColor kTopicDetailPictureColor(0xEE, 0xEE, 0xEE);
}  // namespace

TopicDetailTableViewCell::TopicDetailTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  topicIconImageView_ = new ImageView;
  topicIconImageView_->setFixedSize(kIconSize, kIconSize);
  // Aspect fill can reach past the square, so the mask set below clips the picture as well as
  // rounding its corners.
  topicIconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(topicIconImageView_, kTopicDetailPictureColor);
  View::layer(topicIconImageView_)->setCornerRadius(6);
  View::layer(topicIconImageView_)->setMasksToBounds(true);

  topicNameLable_ = new Label;
  topicNameLable_->setFont(Font::system(17, QFont::Medium));
  topicNameLable_->setTextColor(kTopicDetailNameColor);
  // Zero means no line limit: a long name wraps and makes the row taller.
  topicNameLable_->setNumberOfLines(0);

  publisherImageView_ = new ImageView;
  publisherImageView_->setFixedSize(kPublisherIconSize, kPublisherIconSize);
  publisherImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(publisherImageView_, kTopicDetailPictureColor);
  // Half the side, 20 / 2 = 10, turns the square avatar into a circle.
  View::layer(publisherImageView_)->setCornerRadius(kPublisherIconSize / 2.0);
  View::layer(publisherImageView_)->setMasksToBounds(true);
  topicAuthorLable_ = new Label;
  topicAuthorLable_->setFont(Font::system(13));
  topicAuthorLable_->setTextColor(kTopicDetailAuthorColor);

  briefLable_ = new Label;
  briefLable_->setFont(Font::system(14));
  briefLable_->setTextColor(kTopicDetailBriefColor);
  briefLable_->setNumberOfLines(0);
  briefLable_->setLineSpacing(4);

  auto* author = new QHBoxLayout;
  author->setSpacing(6);
  author->addWidget(publisherImageView_);
  author->addWidget(topicAuthorLable_, 1);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(topicNameLable_);
  heading->addLayout(author);
  // Takes up the spare height when the icon is taller than the texts, keeping name and author
  // together at the top.
  heading->addStretch();
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  // The icon stays at the top when a long name makes the heading taller. The heading starts 15 +
  // 60 + 12 = 87 from the left edge of the content.
  top->addWidget(topicIconImageView_, 0, Qt::AlignTop);
  top->addLayout(heading, 1);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(15, 15, 15, 15);
  column->setSpacing(12);
  column->addLayout(top);
  column->addWidget(briefLable_);
}

// A null topic or a missing publisher gives empty strings, so no text of an earlier topic remains.
void TopicDetailTableViewCell::setTexts(const std::shared_ptr<Topic>& topic) {
  topicNameLable_->setText(topic ? topic->name() : QString());
  topicAuthorLable_->setText(topic && topic->publisher() ? topic->publisher()->nickname() : QString());
  briefLable_->setText(topic ? topic->intro() : QString());
}

// A missing topic or publisher leads to an empty URL, which is still passed on so that the call
// replaces the earlier picture request.
void TopicDetailTableViewCell::setTopic(std::shared_ptr<Topic> topic) {
  topic_ = std::move(topic);
  setTexts(topic_);
  // No placeholders: the grey backgrounds stand until the pictures arrive.
  topicIconImageView_->setImageWithURL(QUrl(topic_ ? topic_->iconUrl() : QString()));
  publisherImageView_->setImageWithURL(
      QUrl(topic_ && topic_->publisher() ? topic_->publisher()->userIcon() : QString()));
}

void TopicDetailTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // A load still running for the old topic could otherwise deliver its picture into the row after
  // it shows another one.
  topicIconImageView_->cancelCurrentImageLoad();
  publisherImageView_->cancelCurrentImageLoad();
}
