#pragma once

#include "App/Shell/PopupPlaceholder.h"

// The blacklist popup: tells a blacklisted user that posting is closed to them. The tab root
// presents it over whatever is on top and sets nothing on it; it slides its panel in and dismisses
// itself.
// Placeholder until the popup is built.
class DisableSendMsgViewController : public PopupPlaceholder {
  Q_OBJECT
 public:
  explicit DisableSendMsgViewController(QObject* parent = nullptr)
      : PopupPlaceholder(QStringLiteral("DisableSendMsgActivity"), parent) {}
};
