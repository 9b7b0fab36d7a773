/*
 * Names the two segments of the message switch and keeps one "something new" flag for each.
 * Setters write to the observables, and the dots follow through observers attached once the view
 * has loaded.
 */
#pragma once

#include "App/Shell/NMNavigationSegmentedTitleViewController.h"

// The message centre's title view: messages (0) and notifications (1), each with a dot that shows
// while there is something new.
class NMNavigationMessageTitleViewViewController : public NMNavigationSegmentedTitleViewController {
  Q_OBJECT
 public:
  explicit NMNavigationMessageTitleViewViewController(QObject* parent = nullptr);

  Button* messageButton() { return segmentButton(0); }
  Button* notificationButton() { return segmentButton(1); }
  QLabel* messageBGImageView() { return segmentBGImageView(0); }
  QLabel* notificationBGImageView() { return segmentBGImageView(1); }
  // Unlike the flag accessors, these two load the view, because the dots are created with it.
  QLabel* messageCommentNumBGImageView();
  QLabel* notificationCommentNumBGImageView();

  bool hasNewMessage() const { return hasNewMessage_.get(); }
  void setHasNewMessage(bool hasNew) { hasNewMessage_.set(hasNew); }
  bool hasNewNotification() const { return hasNewNotification_.get(); }
  void setHasNewNotification(bool hasNew) { hasNewNotification_.set(hasNew); }

  void viewDidLoad() override;

 protected:
  void addDecorations(QWidget* view) override;

 private:
  // Both stay null until addDecorations() runs; the view owns the labels.
  QLabel* messageBadge_ = nullptr;
  QLabel* notificationBadge_ = nullptr;
  Observable<bool> hasNewMessage_{false};
  Observable<bool> hasNewNotification_{false};
};
