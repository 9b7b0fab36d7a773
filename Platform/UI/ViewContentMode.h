#pragma once

// How a view lays its picture into its bounds. The values are the phone platform's.
enum ViewContentMode : int {
  ViewContentModeScaleToFill = 0,      // stretched to the bounds, proportions lost
  ViewContentModeScaleAspectFit = 1,   // whole picture, proportions kept, centred; the rest stays background
  ViewContentModeScaleAspectFill = 2,  // bounds covered, proportions kept, centred; the overflow is cut off
  ViewContentModeCenter = 4,           // natural size in points, centred
};
