/*
 * Builds the bar with its rounded box, field and two buttons, and hands back plain pointers to
 * them. The widgets start without a parent and are joined through the layouts, so the caller has
 * to put `bar` into a layout of its own, which takes the whole tree over. Only the field's
 * delegate is set here.
 */
#include "App/Community/TopicSearchBar.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>

TopicSearchBar TopicSearchBar::make(TextFieldDelegate* delegate) {
  TopicSearchBar made;
  made.bar = new QWidget;
  made.bar->setFixedHeight(kHeight);
  View::setBackgroundColor(made.bar, QColor(0xF2, 0xF2, 0xF2));
  auto* box = new QWidget;
  box->setFixedHeight(30);
  View::setBackgroundColor(box, Qt::white);
  View::layer(box)->setCornerRadius(15);
  made.field = new TextField;
  made.field->setPlaceholder(QStringLiteral("搜索话题"));
  made.field->setReturnKeyType(ReturnKeySearch);
  made.field->setDelegate(delegate);
  made.clearButton = new Button;
  made.clearButton->setTitle(QStringLiteral("✕"));
  made.clearButton->setTitleColor(QColor(0xAA, 0xAA, 0xAA));
  made.clearButton->setFixedSize(26, 26);
  made.clearButton->setHidden(true);
  auto* inBox = new QHBoxLayout(box);
  inBox->setContentsMargins(12, 0, 4, 0);
  inBox->addWidget(made.field, 1);
  inBox->addWidget(made.clearButton);
  made.cancelButton = new Button;
  made.cancelButton->setTitle(QStringLiteral("取消"));
  made.cancelButton->setTitleFont(Font::system(15));
  made.cancelButton->setTitleColor(QColor(0x52, 0xBF, 0xFF));
  made.cancelButton->setFixedWidth(44);
  auto* barRow = new QHBoxLayout(made.bar);
  // The strip's 20 plus 7 above and 7 below leave 64 - 34 = 30, exactly the box's height.
  barRow->setContentsMargins(10, 20 + 7, 6, 7);
  barRow->setSpacing(6);
  barRow->addWidget(box, 1);
  barRow->addWidget(made.cancelButton);
  return made;
}
