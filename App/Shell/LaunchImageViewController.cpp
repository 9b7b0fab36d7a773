#include "App/Shell/LaunchImageViewController.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QPointer>
#include <QVBoxLayout>

void LaunchImageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0x52, 0xBF, 0xFF));
  auto* layout = new QVBoxLayout(view());
  auto* name = new Label(QStringLiteral("穆星遥"));
  name->setAlignment(Qt::AlignCenter);
  name->setTextColor(Qt::white);
  name->setFont(Font::system(34, QFont::Bold));
  layout->addWidget(name);
}

void LaunchImageViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  dismissLaunch();
}

void LaunchImageViewController::dismissLaunch() {
  QPointer<QWidget> overlay(view());
  Animation::animate(kFadeDuration, {Tween::alpha(overlay, 0.0)}, [overlay](bool) {
    if (overlay) View::removeFromSuperview(overlay);
  });
}
