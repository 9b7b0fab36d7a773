#include "App/Welfare/WelfareViewController.h"

#include "Platform/Runtime/Log.h"

void WelfareViewController::singleTapAction() { Log::line(QStringLiteral("singleTapAction: WelfareActivity")); }

void WelfareViewController::doubleTapAction() { Log::line(QStringLiteral("doubleTapAction: WelfareActivity")); }
