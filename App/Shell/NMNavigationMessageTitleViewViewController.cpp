/*
 * Adds a hidden dot to each of the two segments and ties its visibility to an observable flag. The
 * base class builds the segments and calls addDecorations() while loading the view; viewDidLoad()
 * then connects the flags to the dots that were made there.
 */
#include "App/Shell/NMNavigationMessageTitleViewViewController.h"

#include "Platform/UI/Image.h"

#include <QPointer>

namespace {
constexpr int kBadgeSize = 8;

QLabel* makeBadge(QWidget* view, int segment) {
  auto* badge = new QLabel(view);
  badge->setPixmap(Image::imageNamed(QStringLiteral("navigation_title_badge.png")));
  badge->setScaledContents(true);
  // At the top right of the segment's title.
  const int right = (segment + 1) * NMNavigationSegmentedTitleViewController::kSegmentWidth - 10;
  // Segment 0 ends at x = 64, so its dot spans 46 to 54; the dot of segment 1 spans 110 to 118.
  badge->setGeometry(right - kBadgeSize, 10, kBadgeSize, kBadgeSize);
  badge->hide();
  return badge;
}
}  // namespace

NMNavigationMessageTitleViewViewController::NMNavigationMessageTitleViewViewController(QObject* parent)
    : NMNavigationSegmentedTitleViewController({QStringLiteral("消息"), QStringLiteral("通知")}, parent) {}

void NMNavigationMessageTitleViewViewController::addDecorations(QWidget* view) {
  messageBadge_ = makeBadge(view, 0);
  notificationBadge_ = makeBadge(view, 1);
}

void NMNavigationMessageTitleViewViewController::viewDidLoad() {
  NMNavigationSegmentedTitleViewController::viewDidLoad();
  // The labels are children of the view, so the observers hold guarded pointers that turn null if
  // the labels are destroyed first.
  QPointer<QLabel> messageBadge(messageBadge_), notificationBadge(notificationBadge_);
  hasNewMessage_.observe(this, [messageBadge](const bool& hasNew) {
    if (messageBadge) messageBadge->setVisible(hasNew);
  });
  hasNewNotification_.observe(this, [notificationBadge](const bool& hasNew) {
    if (notificationBadge) notificationBadge->setVisible(hasNew);
  });
}

QLabel* NMNavigationMessageTitleViewViewController::messageCommentNumBGImageView() {
  // Loads the view if needed, since the badge is null until then.
  view();
  return messageBadge_;
}

QLabel* NMNavigationMessageTitleViewViewController::notificationCommentNumBGImageView() {
  view();
  return notificationBadge_;
}
