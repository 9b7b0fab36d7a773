#include "App/Shell/IndexViewController.h"

IndexViewController::IndexViewController(QObject* parent)
    : PlaceholderPager({QStringLiteral("HeadlineActivity"), QStringLiteral("DynamicActivity"), QStringLiteral("ImageActivity")},
                       parent) {}

void IndexViewController::doubleTapAction() {
  sendDoubleTapToShownPage();
}
