/*
 * Fills the reward popup's label with one joined sentence in which only the reward itself is
 * coloured.
 */
#include "App/Community/PostSuccessViewController.h"

#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/AttributedString.h"

PostSuccessViewController::PostSuccessViewController(QObject* parent)
    : RewardPopupViewController(QStringLiteral("跟我来"), parent) {}

AttributedString PostSuccessViewController::rewardText() {
  const QString first = QStringLiteral("恭喜你完成发帖任务！奖励");
  const QString reward = QStringLiteral("鲜花x1 澜星币x5");
  const QString last = QStringLiteral("~想知道更多经验和澜星币的获取方式吗？跟我来吧！！");
  AttributedString text(QStringLiteral("%1%2%3").arg(first, reward, last));
  AttributedString::Attributes colour;
  colour.foregroundColor = HexConvert::colorFromHexString(kRewardColor);
  // The range is a start and a length counted in QString units: the opening has 12 and the reward
  // 10, so units 12 to 21 take the colour.
  text.addAttributes(colour, int(first.size()), int(reward.size()));
  return text;
}

void PostSuccessViewController::fillContent(Label* content) { content->setAttributedText(rewardText()); }
