#pragma once

#include "App/Shell/NMNavigationSegmentedTitleViewController.h"

// The community tab's title view: hot topics (0) and the fans' posts (1).
class NMNavigationTopicTitleViewViewController : public NMNavigationSegmentedTitleViewController {
  Q_OBJECT
 public:
  explicit NMNavigationTopicTitleViewViewController(QObject* parent = nullptr);

  Button* topicButton() { return segmentButton(0); }
  Button* fansButton() { return segmentButton(1); }
  QLabel* topicBGImageView() { return segmentBGImageView(0); }
  QLabel* fansBGImageView() { return segmentBGImageView(1); }
};
