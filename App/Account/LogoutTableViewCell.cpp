/*
 * Builds a white row with a centred red logout title under a grey band; the table's own separator
 * is turned off.
 */
#include "App/Account/LogoutTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
constexpr int kLogoutGroupGap = 10;
}  // namespace

LogoutTableViewCell::LogoutTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);
  auto* gap = new QWidget;
  gap->setFixedHeight(kLogoutGroupGap);
  View::setBackgroundColor(gap, QColor(0xF2, 0xF4, 0xF7));
  auto* title = new Label(QStringLiteral("退出登录"));
  title->setFont(Font::system(16));
  title->setTextColor(QColor(0xFF, 0x4B, 0x4B));
  title->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(gap);
  // The stretch of 1 gives the title all the height left below the 10-pixel band, so its text
  // centres in the white part alone.
  column->addWidget(title, 1);
}
