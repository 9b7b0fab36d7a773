/*
 * Checks how labels break, cut, measure and draw their text, with expected numbers computed from
 * the font in use instead of fixed pixel counts. Widths are given as so many ideographs plus the
 * ellipsis, which makes the expected lines countable by hand. Results are read either as strings,
 * through a subclass that exposes the lines for a rectangle, or as coloured and dark pixels of a
 * label rendered into an image. Several tests measure or lay out a label first and then change it,
 * because lines are kept between uses. Font lookup and attributed ranges are tested on their own,
 * and a screenshot closes the file.
 */
#include "InkRows.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QtMath>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Ten different ideographs, so a width of n ems holds n of them and the expected lines show
// exactly where a cut fell.
const QString kTen = QStringLiteral("一二三四五六七八九十");
const QChar kEllipsis(0x2026);
const QString kMicroHei = QStringLiteral("WenQuanYi Micro Hei");

// A label that tells which lines it draws.
class InspectedLabel : public Label {
 public:
  using Label::Label;
  // The default height is large enough to act as no limit, which leaves the width and the line
  // count to decide.
  QStringList linesAt(qreal width, qreal height = 1e6) const { return linesInRect(QRectF(0, 0, width, height)); }
  // Takes the label's present size less its margins, so it follows a resize, unlike linesAt with
  // its free width and height.
  QStringList shownLines() const { return linesInRect(QRectF(contentsRect())); }
};

// Puts the text at the bottom of its bounds, the way a vertically aligned label does.
class BottomLabel : public Label {
 public:
  using Label::Label;
  // The rectangle handed to the hook, recorded before the text is moved, so a test can compare it
  // with the label's contents.
  QRectF drawnIn;

 protected:
  void drawTextInRect(QPainter& painter, const QRectF& rect) override {
    drawnIn = rect;
    // Measures the height of the lines that fit, then shifts that rectangle down until its bottom
    // meets the bottom of the bounds. The base class draws the text in the shifted rectangle.
    QRectF textRect = textRectForBounds(rect, numberOfLines());
    textRect.moveTop(rect.bottom() - textRect.height());
    Label::drawTextInRect(painter, textRect);
  }
};

// Sizes in the body font: every ideograph is one em wide, "…" is at most as wide, and a line is as
// tall as the font's line spacing rounded up to a whole point.
struct Metrics {
  // The other members are computed from this one in declaration order, so it has to stay first.
  QFont font = Font::system();
  qreal em = QFontMetricsF(font).horizontalAdvance(QChar(0x4E00));
  qreal dots = QFontMetricsF(font).horizontalAdvance(kEllipsis);
  qreal lineHeight = std::ceil(QFontMetricsF(font).lineSpacing());
};

QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  // Starts from white, which inkOf counts as no ink, so pixels the widget leaves unpainted don't
  // disturb the counts. The image has one pixel per point.
  image.fill(Qt::white);
  widget.render(&image);
  return image;
}

// Separate bits, so the inks of a region can be combined: black and red together give 3.
enum Ink { Black = 1, Red = 2, Blue = 4 };

// The thresholds leave a gap between the inks, so blended pixels at glyph edges mostly count as
// none: a light red (255, 128, 128) gives 0, a full (255, 0, 0) gives Red.
int inkOf(QRgb pixel) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  if (r < 90 && g < 90 && b < 90) return Black;
  if (r > 140 && g < 110 && b < 110) return Red;
  if (b > 140 && r < 110 && g < 110) return Blue;
  return 0;
}

// Which inks appear between columns [left, right) of the image.
int inksIn(const QImage& image, int left, int right) {
  int inks = 0;
  // Clamped to the image, so a caller may pass columns beyond either edge.
  for (int x = qMax(0, left); x < qMin(image.width(), right); ++x)
    for (int y = 0; y < image.height(); ++y) inks |= inkOf(image.pixel(x, y));
  // Comparing the result with a single ink also proves that no other ink occurs in those columns.
  return inks;
}

// Rows in which at least 90 % of the columns [left, right) are dark: drawn lines, not glyphs.
QList<int> ruledRows(const QImage& image, int left, int right) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int dark = 0;
    for (int x = left; x < right; ++x) dark += qGray(image.pixel(x, y)) < 128;
    // Whole-number arithmetic: of 50 columns 45 must be dark. A row through a line of o's has gaps
    // and stays below that.
    if (dark >= (right - left) * 9 / 10) rows.append(y);
  }
  return rows;
}

TEST(Font, TheDefaultFaceIsMicroHeiAtPixelSizes) {
  // QFontInfo reports the face that was really matched, where QFont would only repeat what was
  // asked for.
  const QFontInfo body(Font::system());
  EXPECT_EQ(body.family(), kMicroHei);
  EXPECT_EQ(body.pixelSize(), Font::kBodyPixelSize);
  EXPECT_EQ(QFontInfo(Font::system(34, QFont::Bold)).pixelSize(), 34);
  // What start-up installs is what widgets start with.
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), kMicroHei);
  EXPECT_EQ(QApplication::font().pixelSize(), Font::kBodyPixelSize);
  EXPECT_EQ(Label().font().pixelSize(), Font::kBodyPixelSize);
}

TEST(Font, NamedFaceFallsBackToTheDefaultWhenTheSystemLacksIt) {
  struct Case {
    QString name;
    int pixelSize;
    QString family;  // what really comes out
  };
  for (const Case& c : {Case{"DejaVu Sans", 14, "DejaVu Sans"},
                        Case{"dejavu sans", 20, "DejaVu Sans"},  // letter case aside
                        Case{kMicroHei, 12, kMicroHei},
                        Case{"Avernir-Roman", 14, kMicroHei},  // misspelt: no such face
                        Case{"Helvetica", 14, kMicroHei},      // a name the font matcher would stand in for
                        Case{"", 16, kMicroHei},
                        Case{"   ", 16, kMicroHei}}) {
    const QFontInfo info(Font::named(c.name, c.pixelSize));
    EXPECT_EQ(info.family(), c.family) << c.name.toStdString();
    EXPECT_EQ(info.pixelSize(), c.pixelSize) << c.name.toStdString();
    // A family counts as present when it came out as itself. The default face needs the second
    // half of the test, since for it the result equals the fallback: "Helvetica" expects false,
    // the default's own name true.
    EXPECT_EQ(Font::hasFamily(c.name), c.family != kMicroHei || c.name == kMicroHei) << c.name.toStdString();
  }
}

TEST(Label, TruncatesTheLastLineShownWithAnEllipsis) {
  const Metrics m;
  // The case widths below rest on these three facts. Since the ellipsis is no wider than an
  // ideograph, dropping one ideograph makes room for it: 4 em hold three and "…". It must also be
  // wider than 0.5 for the case that is half a point narrower than it.
  ASSERT_DOUBLE_EQ(QFontMetricsF(m.font).horizontalAdvance(kTen), 10 * m.em) << "ideographs are one em each";
  ASSERT_GT(m.dots, 0.5);
  ASSERT_LE(m.dots, m.em);
  const QString spaced = QStringLiteral("一二 三四五六");
  // Includes the blank, so the case has room for "一二 …" and still expects the blank to be dropped
  // before the ellipsis.
  const qreal spacedPrefix = QFontMetricsF(m.font).horizontalAdvance(QStringLiteral("一二 "));
  const qreal helloWorld = QFontMetricsF(m.font).horizontalAdvance(QStringLiteral("hello world"));
  struct Case {
    const char* name;
    QString text;
    qreal width;
    int numberOfLines;
    qreal heightInLines;  // 0: no limit
    QStringList lines;
  };
  // Half a point on either side of the exact need decides a case: 5 em + dots + 0.5 keeps five
  // ideographs, 5 em + dots - 0.5 keeps four. The height case has no line limit, yet 1.5 line
  // heights hold one whole line, so that line takes the ellipsis.
  const Case cases[] = {
      {"fits on one line", kTen, 10 * m.em + 1, 1, 0, {kTen}},
      {"room for five and the ellipsis", kTen, 5 * m.em + m.dots + 0.5, 1, 0, {"一二三四五…"}},
      {"a point less keeps four", kTen, 5 * m.em + m.dots - 0.5, 1, 0, {"一二三四…"}},
      {"narrower than the ellipsis", kTen, m.dots - 0.5, 1, 0, {"…"}},
      {"second of three lines cut", kTen, 4 * m.em + 0.5, 2, 0, {"一二三四", "五六七…"}},
      {"no limit", kTen, 4 * m.em + 0.5, 0, 0, {"一二三四", "五六七八", "九十"}},
      {"limit equal to the need", kTen, 4 * m.em + 0.5, 3, 0, {"一二三四", "五六七八", "九十"}},
      {"height for one and a half lines", kTen, 4 * m.em + 0.5, 0, 1.5, {"一二三…"}},
      {"line breaks", "第一行\n第二行\n第三行", 20 * m.em, 2, 0, {"第一行", "第二行…"}},
      {"a final line break leaves nothing over", "一二三\n", 20 * m.em, 1, 0, {"一二三"}},
      {"no blank before the ellipsis", spaced, spacedPrefix + m.dots + 0.5, 1, 0, {"一二…"}},
      {"Latin wraps at word boundaries", "hello world again", helloWorld + 1, 0, 0, {"hello world", "again"}},
  };
  for (const Case& c : cases) {
    InspectedLabel label(c.text);
    label.setFont(m.font);
    label.setNumberOfLines(c.numberOfLines);
    const qreal height = c.heightInLines > 0 ? c.heightInLines * m.lineHeight : 1e6;
    EXPECT_EQ(label.linesAt(c.width, height), c.lines) << c.name;

    // A label measured first (as every layout does), at its width or at any width (its size
    // hint), draws what an unmeasured one draws.
    InspectedLabel fresh(c.text), measured(c.text), measuredAtAnyWidth(c.text);
    for (InspectedLabel* l : {&fresh, &measured, &measuredAtAnyWidth}) {
      l->setFont(m.font);
      l->setNumberOfLines(c.numberOfLines);
    }
    // Measuring takes whole points, so the width is rounded up, and that can change where the text
    // is cut. The three labels are therefore compared with each other at the rounded width, not
    // with the case's lines.
    const int whole = qCeil(c.width);
    measured.sizeThatFits(whole);
    // A width of 0 asks for the size at any width, so what is kept from it must not be reused for
    // the narrower width that follows.
    measuredAtAnyWidth.sizeThatFits(0);
    const QStringList lines = fresh.linesAt(whole, height);
    EXPECT_EQ(measured.linesAt(whole, height), lines) << c.name << ", measured first";
    EXPECT_EQ(measuredAtAnyWidth.linesAt(whole, height), lines) << c.name << ", measured at any width first";
  }
}

// The lines drawn are kept between repaints; every change that moves them is drawn at once.
TEST(Label, EachChangeAfterALayoutIsWhatTheNextPaintDraws) {
  const Metrics m;
  struct Case {
    const char* name;
    std::function<void(InspectedLabel&)> change;
    QStringList lines;
  };
  const Case cases[] = {
      {"new text", [](InspectedLabel& l) { l.setText("十九八七"); }, {"十九八七"}},
      {"more lines allowed", [](InspectedLabel& l) { l.setNumberOfLines(0); }, {"一二三四", "五六七八", "九十"}},
      {"a larger font", [](InspectedLabel& l) { l.setFont(Font::system(30)); }, {QString("一") + kEllipsis}},
      {"a narrower label", [&](InspectedLabel& l) { l.resize(int(3 * m.em + m.dots / 2), l.height()); },
       {QString("一二") + kEllipsis}},
  };
  for (const Case& c : cases) {
    InspectedLabel label(kTen);
    // Holds four ideographs but not four and an ellipsis, so ten are cut to three and "…", while
    // the new text of exactly four fits uncut.
    label.resize(int(4 * m.em + m.dots / 2), 200);
    // This call also makes the label lay out its lines before the change. Without it there would
    // be nothing outdated for the next call to return.
    ASSERT_EQ(label.shownLines(), QStringList({QString("一二三") + kEllipsis})) << c.name;
    c.change(label);
    EXPECT_EQ(label.shownLines(), c.lines) << c.name;
  }
}

TEST(Label, NeverCutsACharacterInHalf) {
  const QString faces = QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀");
  InspectedLabel label(faces);
  // Steps of 3 points move the cut through different places in the text, including widths that end
  // in the middle of a face.
  for (int width = 8; width < 200; width += 3) {
    const QStringList lines = label.linesAt(width);
    ASSERT_EQ(lines.size(), 1);
    // Each face takes two UTF-16 units, and a cut between them would leave a lone surrogate, which
    // is not valid UTF-16.
    EXPECT_TRUE(QStringView(lines.first()).isValidUtf16()) << width;
    // What remains without the ellipsis must be the start of the text; an ellipsis alone leaves
    // the empty string, which passes too.
    EXPECT_TRUE(faces.startsWith(QString(lines.first()).remove(kEllipsis))) << width;
  }
}

TEST(Label, RangesColourTheirOwnTextAndTheLaterRangeWins) {
  const Metrics m;
  Label label(QStringLiteral("穆星遥的新动态来了"));
  label.setFont(m.font);
  label.setTextColor(Qt::black);
  AttributedString text(label.text());
  ASSERT_TRUE(text.addAttributes({.foregroundColor = QColor(Qt::blue)}, 0, 6));
  // Lies inside the blue range, so units 2 and 3 turn red and blue goes on at 4: blue 0-2, red
  // 2-4, blue 4-6, and black for the remaining three.
  ASSERT_TRUE(text.addAttributes({.foregroundColor = QColor(Qt::red)}, 2, 2));
  label.setAttributedText(text);
  label.resize(int(10 * m.em), int(m.lineHeight) + 4);
  const QImage image = render(label);
  const auto column = [&](int ems) { return int(std::lround(ems * m.em)); };
  struct Region {
    int fromEm, toEm, inks;
  };
  // One column is left out at both ends of a region, so the soft edge of a neighbouring glyph
  // can't add its ink.
  for (const Region& r : {Region{0, 2, Blue}, Region{2, 4, Red}, Region{4, 6, Blue}, Region{6, 9, Black}})
    EXPECT_EQ(inksIn(image, column(r.fromEm) + 1, column(r.toEm) - 1), r.inks) << "from em " << r.fromEm;

  // The text stays the same here; setting it as plain text is what removes the ranges.
  label.setText(label.text());
  EXPECT_EQ(inksIn(render(label), 0, label.width()), Black) << "plain text drops the ranges";

  AttributedString redHead(kTen);
  redHead.addAttributes({.foregroundColor = QColor(Qt::red)}, 0, 5);
  label.setAttributedText(redHead);
  // Narrow enough to cut the text where the red head ends. The sixth ideograph would be black, so
  // a red ellipsis shows that it takes the style of the text before it and not of the text it
  // replaces.
  label.resize(int(5 * m.em + m.dots + 0.5), label.height());
  EXPECT_EQ(inksIn(render(label), column(5) + 1, label.width()), Red) << "the ellipsis looks like the text it follows";
}

TEST(Label, EachLineIsAlignedOnItsOwn) {
  const Metrics m;
  // Four ideographs a line split the ten into 4, 4 and 2, which leaves a short last line whose
  // position depends on the alignment.
  const int width = int(std::ceil(4 * m.em + 0.5));
  struct Case {
    Qt::Alignment alignment;
    qreal lastLineLeft;  // the short last line "九十"
  };
  for (const Case& c : {Case{Qt::AlignLeft, 0}, Case{Qt::AlignHCenter, (width - 2 * m.em) / 2},
                        Case{Qt::AlignCenter, (width - 2 * m.em) / 2}, Case{Qt::AlignRight, width - 2 * m.em}}) {
    Label label(kTen);
    label.setFont(m.font);
    label.setNumberOfLines(0);
    label.setAlignment(c.alignment);
    label.resize(width, label.heightForWidth(width));
    const QImage image = render(label);
    // The label is exactly as tall as its three lines, so the last one starts two line heights
    // down.
    const QImage lastLine = image.copy(0, int(2 * m.lineHeight), width, int(m.lineHeight));
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
      if (inksIn(lastLine, x, x + 1)) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0);
    // Glyphs have some blank at their sides, so the ink begins a little inside the ideograph's
    // box. The bounds allow a point outside the box and three points from its left edge.
    EXPECT_GE(first, c.lastLineLeft - 1) << int(c.alignment);
    EXPECT_LE(last, c.lastLineLeft + 2 * m.em + 1) << int(c.alignment);
    EXPECT_NEAR(first, c.lastLineLeft, 3) << int(c.alignment);
  }
}

TEST(Label, RangesUnderlineStrikeThroughAndChangeTheFont) {
  // Large enough for lines thicker than a pixel.
  const QFont font = Font::system(30);
  const QFontMetricsF metrics(font);
  Label label(QStringLiteral("oooooooo"));
  label.setFont(font);
  AttributedString text(label.text());
  text.addAttributes({.underline = true}, 0, 4);
  text.addAttributes({.strikethrough = true}, 4, 4);
  label.setAttributedText(text);
  // Four columns more than the hint, so rounding can't cut the text.
  label.resize(label.sizeHint() + QSize(4, 0));
  const QImage image = render(label);
  // The width of four o's, where the underlined half ends and the struck half begins.
  const int middle = int(metrics.horizontalAdvance(QStringLiteral("oooo")));
  const QList<int> underline = ruledRows(image, 1, middle - 1);
  const QList<int> strike = ruledRows(image, middle + 1, 2 * middle - 1);
  ASSERT_FALSE(underline.isEmpty());
  ASSERT_FALSE(strike.isEmpty());
  // The text block is centred in the label's height and its first baseline lies one ascent below
  // the block's top. The label has the height of its hint, so the first term is 0 here.
  const qreal baseline = (label.height() - label.sizeHint().height()) / 2.0 + metrics.ascent();
  EXPECT_GE(underline.first(), baseline - 1) << "the underline lies below the baseline";
  EXPECT_LT(strike.last(), baseline - 2) << "the strike-through crosses the letters";
  label.setText(label.text());
  EXPECT_TRUE(ruledRows(render(label), 1, 2 * middle - 1).isEmpty()) << "plain o's have no ruled row";

  label.setFont(Font::system());
  const QFont big = Font::system(30);
  AttributedString bigPrefix(QStringLiteral("大字 small"));
  bigPrefix.addAttributes({.font = big}, 0, 2);
  label.setAttributedText(bigPrefix);
  // The two large characters raise the height of the whole line; once the plain text is set, the
  // line shrinks back below the large font's height.
  EXPECT_GE(label.sizeThatFits(0).height(), qFloor(QFontMetricsF(big).height()));
  label.setText(bigPrefix.string());
  EXPECT_LT(label.sizeThatFits(0).height(), QFontMetricsF(big).height());
}

TEST(AttributedString, RangesCountUtf16UnitsAndOnlyRangesInsideTheTextAreKept) {
  struct Case {
    int location, length;
    bool accepted;
  };
  const QString text = QString::fromUtf8("😀星遥");  // four UTF-16 units
  // The face counts for two units, so {2, 2} covers the last two characters and {0, 5} runs one
  // past the end. An empty range at the end, {4, 0}, is accepted, but {5, 0} starts outside.
  for (const Case& c : {Case{0, 4, true}, Case{2, 2, true}, Case{4, 0, true}, Case{0, 5, false}, Case{-1, 2, false},
                        Case{3, -1, false}, Case{5, 0, false}}) {
    AttributedString attributed(text);
    LogCapture log;
    EXPECT_EQ(attributed.addAttributes({.underline = true}, c.location, c.length), c.accepted) << c.location << "," << c.length;
    EXPECT_EQ(log.lines.isEmpty(), c.accepted) << "a refused range is logged";
    // An accepted range of length 0 leaves no entry behind.
    EXPECT_EQ(attributed.ranges().size(), c.accepted && c.length > 0 ? 1 : 0);
    EXPECT_EQ(attributed.string(), text);
  }
}

TEST(Label, SizeThatFitsMeasuresTheLinesShown) {
  const Metrics m;
  const qreal narrow = 4 * m.em + 0.5;
  struct Case {
    const char* name;
    QString text;
    int numberOfLines;
    qreal lineSpacing;
    QMargins margins;
    qreal width;  // 0: any
    QSizeF size;  // of the text alone
  };
  // The sizes leave out the margins, which the loop subtracts again. Three lines have two gaps, so
  // a spacing of 6 adds 12; and margins of 10 on both sides need narrow + 20 to wrap like the case
  // without them.
  const Case cases[] = {
      {"empty", "", 0, 0, {}, 0, {0, 0}},
      {"empty with margins", "", 1, 0, {10, 5, 10, 5}, 100, {0, 0}},
      {"one line", kTen, 1, 0, {}, 0, {10 * m.em, m.lineHeight}},
      {"one line cut to the width", kTen, 1, 0, {}, narrow, {3 * m.em + m.dots, m.lineHeight}},
      {"wrapped", kTen, 0, 0, {}, narrow, {4 * m.em, 3 * m.lineHeight}},
      {"wrapped within two lines", kTen, 2, 0, {}, narrow, {4 * m.em, 2 * m.lineHeight}},
      {"line spacing between lines only", kTen, 0, 6, {}, narrow, {4 * m.em, 3 * m.lineHeight + 12}},
      {"margins around", kTen, 0, 0, {10, 5, 10, 5}, narrow + 20, {4 * m.em, 3 * m.lineHeight}},
  };
  for (const Case& c : cases) {
    Label label(c.text);
    label.setFont(m.font);
    label.setNumberOfLines(c.numberOfLines);
    label.setLineSpacing(c.lineSpacing);
    label.setContentsMargins(c.margins);
    const QSize size = label.sizeThatFits(int(std::ceil(c.width)));
    const int horizontal = c.margins.left() + c.margins.right(), vertical = c.margins.top() + c.margins.bottom();
    EXPECT_NEAR(size.width() - horizontal, c.size.width(), 1.0) << c.name;
    EXPECT_NEAR(size.height() - vertical, c.size.height(), 1.0) << c.name;
    if (c.numberOfLines != 1) {
      EXPECT_EQ(label.heightForWidth(int(std::ceil(c.width))), size.height()) << c.name;
    }
  }
}

// Labels share the lines they measured with labels of the same plain text, font, width and limits:
// a label measured after another whose text, font or styled ranges differ measures its own.
TEST(Label, MeasuresItsOwnLinesAfterALabelThatDiffers) {
  const Metrics m;
  const qreal narrow = 4 * m.em + 0.5;
  QFont big = m.font;
  big.setPixelSize(m.font.pixelSize() * 2);
  const qreal bigEm = QFontMetricsF(big).horizontalAdvance(QChar(0x4E00));
  // Only the first of the ten ideographs is large, so the expected width is 9 em + bigEm.
  AttributedString bigStart(kTen);
  bigStart.addAttributes({.font = big}, 0, 1);
  struct Case {
    const char* name;
    QFont font;
    std::optional<AttributedString> styled;  // instead of kTen plain
    qreal width;                             // of the text alone
  };
  // The order matters: each label is measured right after one that differs in font or styling. The
  // last case repeats the first, to show that the labels in between didn't change what plain text
  // gets.
  const Case cases[] = {
      {"the text plain", m.font, {}, 10 * m.em},
      {"another font", big, {}, 10 * bigEm},
      {"a styled range", m.font, bigStart, 9 * m.em + bigEm},
      {"the text plain again", m.font, {}, 10 * m.em},
  };
  for (const Case& c : cases) {
    Label label;
    label.setFont(c.font);
    if (c.styled)
      label.setAttributedText(*c.styled);
    else
      label.setText(kTen);
    EXPECT_NEAR(label.sizeThatFits(0).width(), c.width, 1.0) << c.name;
  }
  // A label whose text changes measures the new text.
  Label label(kTen);
  label.setFont(m.font);
  label.setNumberOfLines(0);
  // Measures the ten ideographs at three lines first, so the same label has lines to give up. The
  // four that follow fit on one line.
  ASSERT_NEAR(label.sizeThatFits(int(std::ceil(narrow))).height(), 3 * m.lineHeight, 1.0);
  label.setText(kTen.left(4));
  EXPECT_NEAR(label.sizeThatFits(int(std::ceil(narrow))).height(), m.lineHeight, 1.0);
}

TEST(Label, QtLayoutsGiveAWrappingLabelItsHeightAndShrinkASingleLine) {
  const Metrics m;
  QWidget column;
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* paragraph = new InspectedLabel(kTen + kTen);
  paragraph->setNumberOfLines(0);
  layout->addWidget(paragraph);
  layout->addStretch();
  const int width = int(std::ceil(4 * m.em + 0.5));
  column.resize(width, 400);
  // Runs the layout at once, since no event loop is running to do it later. The stretch takes up
  // the rest of the 400 points, so the paragraph's height is its own need.
  layout->activate();
  EXPECT_EQ(paragraph->width(), width);
  EXPECT_NEAR(paragraph->height(), 5 * m.lineHeight, 1.0) << "twenty ideographs, four a line";
  EXPECT_EQ(paragraph->shownLines().size(), 5);

  QWidget row;
  auto* rowLayout = new QHBoxLayout(&row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  auto* title = new InspectedLabel(kTen);
  rowLayout->addWidget(title);
  // Half of what the ten ideographs need, so the row fits only if the layout may shrink the label
  // below its size hint.
  row.resize(int(5 * m.em), 40);
  rowLayout->activate();
  EXPECT_LT(title->width(), title->sizeHint().width());
  EXPECT_TRUE(title->shownLines().value(0).endsWith(kEllipsis)) << title->shownLines().value(0).toStdString();
}

TEST(Label, TextRectForBoundsIsTheHeightOfTheLinesThatFit) {
  const Metrics m;
  const qreal width = 4 * m.em + 0.5;
  struct Case {
    const char* name;
    QString text;
    int numberOfLines;
    qreal boundsHeight;
    qreal height;
  };
  for (const Case& c : {Case{"one line", kTen, 1, 200, m.lineHeight}, Case{"two lines", kTen, 2, 200, 2 * m.lineHeight},
                        Case{"all lines", kTen, 0, 200, 3 * m.lineHeight},
                        Case{"only what the bounds hold", kTen, 0, 1.5 * m.lineHeight, m.lineHeight},
                        Case{"empty", "", 0, 200, 0}}) {
    Label label(c.text);
    label.setFont(m.font);
    // Away from the origin, so a result that forgot the bounds' position would fail. The width
    // returned is that of the bounds; only the height follows the text.
    const QRectF bounds(5, 7, width, c.boundsHeight);
    const QRectF rect = label.textRectForBounds(bounds, c.numberOfLines);
    EXPECT_EQ(rect.topLeft(), bounds.topLeft()) << c.name;
    EXPECT_EQ(rect.width(), bounds.width()) << c.name;
    EXPECT_NEAR(rect.height(), c.height, 0.5) << c.name;
  }
}

TEST(Label, ASubclassPlacesTheTextThroughTheHooks) {
  const Metrics m;
  Label centred(QStringLiteral("穆星遥"));
  BottomLabel bottom(QStringLiteral("穆星遥"));
  // The cast gives both entries the same pointer type, without which the list's type can't be
  // deduced.
  for (Label* label : {&centred, static_cast<Label*>(&bottom)}) {
    label->setFont(m.font);
    label->resize(200, 100);
  }
  // Uneven margins tell the contents rectangle from the whole label: the text must end at 100 - 6
  // = 94, not at 100.
  bottom.setContentsMargins(3, 4, 5, 6);
  const auto [centredTop, centredBottom] = inkRows(render(centred));
  const auto [bottomTop, bottomBottom] = inkRows(render(bottom));
  EXPECT_EQ(bottom.drawnIn, QRectF(bottom.contentsRect())) << "the label draws into its contents";
  ASSERT_GE(centredTop, 0);
  // A line centred in 100 points starts at (100 - lineHeight) / 2, with a point allowed for
  // rounding on either side.
  EXPECT_GE(centredTop, (100 - m.lineHeight) / 2 - 1);
  EXPECT_LE(centredBottom, (100 + m.lineHeight) / 2 + 1);
  ASSERT_GE(bottomTop, 0);
  EXPECT_GE(bottomTop, 100 - 6 - m.lineHeight - 1) << "the whole line sits at the bottom";
  EXPECT_LE(bottomBottom, 100 - 6);
}

TEST(LabelScreenshot, CjkAndLatinTruncationAndAColouredPrefix) {
  ScreenFixture screen;
  auto* page = new QWidget(screen.window().contentHost());
  page->setGeometry(screen.window().contentHost()->rect());
  View::setBackgroundColor(page, Qt::white);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(15, 20, 15, 20);
  column->setSpacing(14);
  // Returns the label as a Label, so setters can be chained. The two-line one is created before
  // the call to keep its InspectedLabel type, which shownLines needs at the end.
  const auto add = [&](Label* label) {
    column->addWidget(label);
    return label;
  };

  add(new Label(QStringLiteral("穆星遥 Live Tour 2026 · 澜星见面会")))->setFont(Font::system(17, QFont::Bold));
  Label* pinned = add(new Label);
  AttributedString pinnedText(QStringLiteral("【置顶】穆星遥的新动态：今天的行程公布啦，快来看看吧 Let's go!"));
  // Four UTF-16 units: the two characters and the brackets around them.
  pinnedText.addAttributes({.foregroundColor = QColor(0xFF, 0x3B, 0x30)}, 0, 4);
  pinned->setAttributedText(pinnedText);
  auto* twoLines = new InspectedLabel(QStringLiteral(
      "澜星们好！This week's itinerary is out: 周六下午两点在城市广场签售，周日晚上直播互动，"
      "记得提前准备好问题哦。See you there, everyone!"));
  add(twoLines);
  twoLines->setNumberOfLines(2);
  twoLines->setTextColor(QColor(0x66, 0x66, 0x66));
  Label* ruled = add(new Label);
  AttributedString ruledText(QStringLiteral("原价 ¥199 现价 ¥99 查看详情"));
  // Units 3 to 6 are the old price with its currency sign, and the range below, 15 to 18, is the
  // closing link text.
  ruledText.addAttributes({.foregroundColor = QColor(0x99, 0x99, 0x99), .strikethrough = true}, 3, 4);
  ruledText.addAttributes({.foregroundColor = QColor(0x52, 0xBF, 0xFF), .underline = true}, 15, 4);
  ruled->setAttributedText(ruledText);
  Label* centred = add(new Label(QStringLiteral("居中 centred")));
  centred->setAlignment(Qt::AlignHCenter);
  Label* right = add(new Label(QStringLiteral("靠右 right")));
  right->setAlignment(Qt::AlignRight);
  Label* paragraph = add(new Label(QStringLiteral(
      "没有行数限制的段落：文字按宽度换行，行与行之间多留六个点的间距。Words wrap at their boundaries, "
      "ideographs between any two of them.")));
  paragraph->setNumberOfLines(0);
  paragraph->setLineSpacing(6);
  paragraph->setFont(Font::system(14));
  column->addStretch();
  page->show();
  screen.advance(100);

  const QImage shot(screen.saveScreenshot(QStringLiteral("labels")));
  ASSERT_EQ(shot.size(), screen.window().size() * 2);
  // The red prefix is four ems wide in the body font, which this label keeps by default. The
  // rectangle is in points, so the loops double its edges to reach device pixels.
  const QRect prefix(pinned->mapTo(&screen.window(), QPoint(0, 0)), QSize(int(4 * Metrics().em), pinned->height()));
  int red = 0;
  for (int x = prefix.left() * 2; x < prefix.right() * 2; ++x)
    for (int y = prefix.top() * 2; y < prefix.bottom() * 2; ++y) red += inkOf(shot.pixel(x, y)) == Red;
  // A low floor: enough red pixels to show the colour was drawn, without depending on the exact
  // shape of the glyphs.
  EXPECT_GT(red, 20) << "the prefix is red";
  const QStringList shown = twoLines->shownLines();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.last().endsWith(kEllipsis));
}

}  // namespace
