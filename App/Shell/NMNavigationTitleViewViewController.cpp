/*
 * Supplies the three titles, whose order fixes the indexes that the header's accessors use.
 */
#include "App/Shell/NMNavigationTitleViewViewController.h"

NMNavigationTitleViewViewController::NMNavigationTitleViewViewController(QObject* parent)
    : NMNavigationSegmentedTitleViewController({QStringLiteral("头条"), QStringLiteral("动态"), QStringLiteral("图片")},
                                               parent) {}
