/*
 * Lays a row out once, in the constructor, and refills the same widgets through setTopic as the
 * table recycles the cell. The icon loads on its own time, so a null topic and prepareForReuse
 * both cancel a load under way. Subclasses shape the row through the intro flag, addTrailingWidget
 * and topicDidChange.
 */
#include "App/Community/TopicTitleListTableViewCell.h"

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
const QColor kTopicRowNameColor(0x33, 0x33, 0x33);
const QColor kTopicRowIntroColor(0x99, 0x99, 0x99);
const QColor kTopicRowIconColor(0xEE, 0xEE, 0xEE);
const QColor kTopicRowHairlineColor(0xE5, 0xE5, 0xE5);
}  // namespace

TopicTitleListTableViewCell::TopicTitleListTableViewCell(const QString& identifier, bool showsIntro, QWidget* parent)
    : TableViewCell(identifier, parent) {
  iconImageView_ = new ImageView;
  iconImageView_->setFixedSize(kIconSize, kIconSize);
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Grey until the icon arrives.
  View::setBackgroundColor(iconImageView_, kTopicRowIconColor);
  View::layer(iconImageView_)->setCornerRadius(4);
  View::layer(iconImageView_)->setMasksToBounds(true);

  titileLable_ = new Label;
  titileLable_->setFont(Font::system(16));
  titileLable_->setTextColor(kTopicRowNameColor);
  contentLable_ = new Label;
  contentLable_->setFont(Font::system(13));
  contentLable_->setTextColor(kTopicRowIntroColor);
  // A hidden label takes no room in the layout, so the two stretches centre the name alone.
  contentLable_->setHidden(!showsIntro);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addStretch();
  texts->addWidget(titileLable_);
  texts->addWidget(contentLable_);
  texts->addStretch();
  row_ = new QHBoxLayout;
  row_->setContentsMargins(12, 0, 12, 0);
  row_->setSpacing(12);
  row_->addWidget(iconImageView_);
  row_->addLayout(texts, 1);

  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, kTopicRowHairlineColor);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The row takes what the hairline leaves: 68 of the 69 points.
  column->addLayout(row_, 1);
  column->addWidget(hairline);
}

// Lands at the right end because the text column before it takes the spare width.
void TopicTitleListTableViewCell::addTrailingWidget(QWidget* widget) { row_->addWidget(widget); }

void TopicTitleListTableViewCell::setTopic(std::shared_ptr<Topic> topic) {
  topic_ = std::move(topic);
  titileLable_->setText(topic_ ? topic_->name() : QString());
  contentLable_->setText(topic_ ? topic_->intro() : QString());
  if (topic_)
    iconImageView_->setImageWithURL(QUrl(topic_->iconUrl()));
  else
    iconImageView_->cancelCurrentImageLoad();
  // Runs last, so an override finds topic_ and both texts already the new ones; it runs for a null
  // topic too.
  topicDidChange();
}

void TopicTitleListTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // A late icon must not land in the row's next topic.
  iconImageView_->cancelCurrentImageLoad();
}
