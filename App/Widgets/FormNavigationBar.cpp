/*
 * Builds a ready-made navigation bar for a screen that must bring its own, and hands back pointers
 * to the parts. The buttons come without actions and the bar without a position or size of its
 * own, so both are left to the caller. The owner's view is asked for at once, as the bar's parent.
 */
#include "App/Widgets/FormNavigationBar.h"

#include "App/Shell/NMStatusBarAndNavigationBarStyle.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ViewController.h"

FormNavigationBar FormNavigationBar::make(ViewController* owner, const QString& title, const QString& rightTitle) {
  FormNavigationBar made;
  made.bar = new NavigationBar(owner->view());
  made.bar->setBarTintColor(HexConvert::colorFromHexString(QLatin1String(NMStatusBarAndNavigationBarStyle::kBarColor)));
  made.bar->setShadowImage(QPixmap());
  made.bar->setBackgroundImage(Image::imageNamed(QStringLiteral("navigation_bar_bg.png")));
  // The bar's current attributes are read first and only the colour is changed, so the font and
  // other title settings survive.
  TextAttributes titleAttributes = made.bar->titleTextAttributes();
  titleAttributes.foregroundColor = QColor(Qt::white);
  made.bar->setTitleTextAttributes(titleAttributes);
  made.item = new NavigationItem(owner);
  made.item->setTitle(title);

  made.closeButton = new Button;
  made.closeButton->setImage(Image::imageNamed(QStringLiteral("close_n.png")), ControlStateNormal);
  made.closeButton->setImage(Image::imageNamed(QStringLiteral("close_h.png")), ControlStateHighlighted);
  made.closeButton->setFixedSize(18, 18);
  made.item->setLeftBarButtonItem(new BarButtonItem(made.closeButton, made.item));

  made.rightButton = new Button;
  made.rightButton->setTitle(rightTitle);
  made.rightButton->setTitleColor(Qt::white, ControlStateNormal);
  // Half-transparent white is tied to the disabled state, so a form only has to enable or disable
  // the button.
  QColor dimmedWhite(Qt::white);
  dimmedWhite.setAlphaF(0.5);
  made.rightButton->setTitleColor(dimmedWhite, ControlStateDisabled);
  made.rightButton->setTitleFont(Font::system(15));
  made.rightButton->setFixedSize(30, 15);
  made.item->setRightBarButtonItem(new BarButtonItem(made.rightButton, made.item));

  made.bar->setItem(made.item, false);
  return made;
}
