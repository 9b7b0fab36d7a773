/*
 * Builds a fixed card in the constructor and leaves one label, the creation line at the bottom, to
 * be filled later. setTopic keeps a share of the topic and refills that label through
 * creationText, which is static and needs no cell. Until setTopic runs the line is blank.
 */
#include "App/Community/ApplyTopicMasterTableViewCell.h"

#include "CoreLib/Models/Topic.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace {
const QColor kApplyRowBlue(0x42, 0xB8, 0xFF);
const QColor kApplyRowTextColor(0x66, 0x66, 0x66);
const QColor kApplyRowCreatedColor(0x99, 0x99, 0x99);
const QColor kApplyRowBackground(0xF5, 0xF5, 0xF5);
}  // namespace

ApplyTopicMasterTableViewCell::ApplyTopicMasterTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  View::setBackgroundColor(contentView(), kApplyRowBackground);
  auto* card = new QWidget;
  View::setBackgroundColor(card, Qt::white);
  View::layer(card)->setCornerRadius(8);

  auto* title = new Label(QStringLiteral("申请成为话题主持人"));
  title->setFont(Font::system(17, QFont::Medium));
  title->setTextColor(kApplyRowBlue);
  title->setAlignment(Qt::AlignHCenter);
  auto* body = new Label(QStringLiteral("话题主持人可以置顶优质帖子、整理话题内容，带领大家一起把话题办得更热闹。"
                                        "热爱这个话题、乐于分享的你，快来申请吧！"));
  body->setFont(Font::system(14));
  body->setTextColor(kApplyRowTextColor);
  body->setNumberOfLines(0);
  body->setLineSpacing(6);
  auto* apply = new Label(QStringLiteral("立即申请"));
  apply->setFont(Font::system(15));
  apply->setTextColor(Qt::white);
  apply->setAlignment(Qt::AlignHCenter);
  // The corner radius set below is half this height, which makes the ends fully round; change the
  // two together.
  apply->setFixedHeight(40);
  View::setBackgroundColor(apply, kApplyRowBlue);
  View::layer(apply)->setCornerRadius(20);
  contentLable_ = new Label;
  contentLable_->setFont(Font::system(12));
  contentLable_->setTextColor(kApplyRowCreatedColor);
  contentLable_->setAlignment(Qt::AlignHCenter);

  auto* inCard = new QVBoxLayout(card);
  inCard->setContentsMargins(20, 30, 20, 24);
  inCard->setSpacing(18);
  inCard->addWidget(title);
  inCard->addWidget(body);
  // The stretch takes the spare height, so the button and the creation line stay at the bottom
  // however far the body text wraps.
  inCard->addStretch();
  inCard->addWidget(apply);
  inCard->addWidget(contentLable_);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(12, 12, 12, 12);
  column->addWidget(card);
}

// A topic without a creator still yields the sentence, with nothing where the name goes. For the
// nickname "Ann" and a creation date of 0 seconds, a device on UTC reads "由Ann在1970.01.01创建".
QString ApplyTopicMasterTableViewCell::creationText(const Topic* topic) {
  if (!topic) return QString();
  const QString nickname = topic->creator() ? topic->creator()->nickname() : QString();
  // The device's own time zone, as the user reads dates everywhere else.
  const QString day = QDateTime::fromSecsSinceEpoch(topic->creationDate(), Qt::LocalTime).toString(kDateFormat);
  // Both values go into one arg call, so a nickname that itself contains "%2" is not replaced by
  // the day.
  return kCreationFormat.arg(nickname, day);
}

// The text is computed once here, so a later change to the same topic shows only after another
// call. A null topic clears the line.
void ApplyTopicMasterTableViewCell::setTopic(std::shared_ptr<Topic> topic) {
  topic_ = std::move(topic);
  contentLable_->setText(creationText(topic_.get()));
}
