#pragma once

#include <QColor>

class ImageView;
class Label;
class QWidget;

// What the welfare list's three cells share: the cover's look, the title's face and colour, the grey
// band between rows.
namespace WelfareCellStyle {

inline constexpr int kCoverMargin = 8;
inline constexpr int kCoverHeight = 150;
inline constexpr int kRowGap = 8;
inline const QColor kTitleColor{0x33, 0x33, 0x33};
inline const QColor kTextColor{0x88, 0x88, 0x88};
inline const QColor kBlueColor{0x44, 0xB8, 0xFF};
inline const QColor kBandColor{0xF2, 0xF2, 0xF2};

// A cover picture, filled by aspect, with rounded corners.
ImageView* makeCoverImageView(int height);
// The title: 15 points, wrapping over as many lines as it needs.
Label* makeTitleLabel();
// A small grey text.
Label* makeTextLabel(int pixelSize = 12, const QColor& color = kTextColor);
// The band that closes a row.
QWidget* makeRowBand();

}  // namespace WelfareCellStyle
