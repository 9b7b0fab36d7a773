/*
 * Gives names to the three segments of the home switch by forwarding fixed indexes to the base
 * class. The indexes must match the order of the titles in the constructor, and each accessor
 * loads the view if needed.
 */
#pragma once

#include "App/Shell/NMNavigationSegmentedTitleViewController.h"

// The home tab's title view: headline (0), dynamic (1) and images (2).
class NMNavigationTitleViewViewController : public NMNavigationSegmentedTitleViewController {
  Q_OBJECT
 public:
  explicit NMNavigationTitleViewViewController(QObject* parent = nullptr);

  Button* headlineButton() { return segmentButton(0); }
  Button* dynamicButton() { return segmentButton(1); }
  Button* imageButton() { return segmentButton(2); }
  QLabel* headlineBGImageView() { return segmentBGImageView(0); }
  QLabel* dynamicBGImageView() { return segmentBGImageView(1); }
  QLabel* imageBGImageView() { return segmentBGImageView(2); }
};
