#include "App/Community/PostBarViewController.h"

#include "Platform/Runtime/Log.h"

PostBarViewController::PostBarViewController(QObject* parent)
    : PlaceholderPager({QStringLiteral("TopicHotListActivity"), QStringLiteral("FansActivity")}, parent) {}

void PostBarViewController::doubleTapAction() {
  Log::line(QStringLiteral("doubleTapAction"));
  sendDoubleTapToShownPage();
}
