#pragma once

class Label;
class NMUILabel;
class QHBoxLayout;

// The heading that the news and picture-set rows share: a bold title that wraps, over a line of the
// source and the date in small grey type. The labels are not yet parented; the cell lays them out.
struct DetailTitleLines {
  NMUILabel* titleLabel = nullptr;
  Label* souceLabel = nullptr;
  Label* dataLabel = nullptr;
  QHBoxLayout* sourceAndDate = nullptr;  // souceLabel and dataLabel, left-aligned

  static DetailTitleLines make();
};
