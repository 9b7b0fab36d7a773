/*
 * Makes the popup buttons with their fixed sizes and pictures; what a tap does is left to the
 * caller.
 */
#include "App/Shell/PopupButtons.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"

namespace PopupButtons {

Button* makeActionButton(const QString& title, int width) {
  // Made without a parent: the layout the caller adds it to gives it one.
  auto* button = new Button;
  if (!title.isEmpty()) button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setTitleFont(Font::system(16, QFont::Bold));
  button->setBackgroundImage(Image::imageNamed(QStringLiteral("popup_button_bg.png")));
  button->setFixedSize(width, 40);
  return button;
}

Button* makeCloseButton(QWidget* panel, int panelWidth) {
  auto* close = new Button(panel);
  close->setImage(Image::imageNamed(QStringLiteral("popup_close.png")));
  // Leaves 4 points free at the top and right: on a panel 280 wide the cross spans x 240 to 276.
  close->setGeometry(panelWidth - 40, 4, 36, 36);
  close->raise();
  return close;
}

}  // namespace PopupButtons
