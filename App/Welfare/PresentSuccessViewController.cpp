/*
 * Gives the RewardPopupViewController base its button title and its text, and adds no other
 * behaviour.
 */
#include "App/Welfare/PresentSuccessViewController.h"

PresentSuccessViewController::PresentSuccessViewController(QObject* parent)
    : RewardPopupViewController(QStringLiteral("去看看"), parent) {}

void PresentSuccessViewController::fillContent(Label* content) {
  content->setText(QStringLiteral("谢谢你送给星遥的第一束鲜花！星遥在话题里等你，一起去聊聊吧~"));
}
