/*
 * Shows the identifier in the middle of a plain screen, with a close button below it. The button
 * is made once in viewDidLoad, and viewWillAppear sets its visibility again at each appearance, so
 * a subclass that overrides viewDidLoad has to call this one.
 */
#include "App/Shell/ScreenPlaceholder.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

ScreenPlaceholder::ScreenPlaceholder(QString identifier, QObject* parent)
    : ViewController(parent), identifier_(std::move(identifier)) {}

void ScreenPlaceholder::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0xF4, 0xF8, 0xFB));
  auto* layout = new QVBoxLayout(view());
  auto* label = new Label(identifier_);
  label->setAlignment(Qt::AlignCenter);
  label->setTextColor(QColor(0x8A, 0x9A, 0xA8));
  layout->addWidget(label);
  closeButton_ = new Button;
  closeButton_->setTitle(QStringLiteral("关闭"));
  closeButton_->setTitleColor(QColor(0x52, 0xBF, 0xFF));
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { dismissViewControllerAnimated(true); }, this);
  // Hidden at first, because how the screen was opened is looked up only when it is about to
  // appear.
  closeButton_->hide();
  layout->addWidget(closeButton_, 0, Qt::AlignHCenter);
}

void ScreenPlaceholder::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Only a presented placeholder needs a way out; pushed ones have the back arrow.
  closeButton_->setVisible(presentingViewController() != nullptr);
}
