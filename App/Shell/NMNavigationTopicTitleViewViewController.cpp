/*
 * Supplies two titles; their order decides which segment is 0 and 1.
 */
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"

NMNavigationTopicTitleViewViewController::NMNavigationTopicTitleViewViewController(QObject* parent)
    : NMNavigationSegmentedTitleViewController({QStringLiteral("话题"), QStringLiteral("粉丝")}, parent) {}
