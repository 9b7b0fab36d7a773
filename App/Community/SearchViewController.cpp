#include "App/Community/SearchViewController.h"

#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"

#include <QLayout>

void SearchViewController::viewDidLoad() {
  ScreenPlaceholder::viewDidLoad();
  cancelButton_ = new Button;
  cancelButton_->setTitle(QStringLiteral("取消"));
  cancelButton_->setTitleColor(QColor(0x52, 0xBF, 0xFF));
  cancelButton_->addTarget(
      ControlEventTouchUpInside,
      [](Control*) {
        NotificationCenter::defaultCenter().postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION);
      },
      this);
  if (QLayout* layout = view()->layout()) layout->addWidget(cancelButton_);
}
