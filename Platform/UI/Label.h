#pragma once

#include "Platform/UI/AttributedString.h"

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPainter;
class QTextLayout;

// The phone's label: plain or attributed text in one colour and font, drawn by the label itself
// (never read as HTML, never guessed). Text wraps at word boundaries into at most numberOfLines()
// lines (0: as many as it needs); text that does not fit ends in "…" on the last line shown. Lines
// sit centred vertically in the label, aligned left, centred or right horizontally.
//
// Subclasses place the text differently by overriding textRectForBounds() and drawTextInRect().
class Label : public QWidget {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& text, QWidget* parent = nullptr);
  ~Label() override;

  QString text() const { return text_.string(); }
  // Plain text; styled ranges set before are dropped. "\n" starts a new line.
  void setText(const QString& text);
  const AttributedString& attributedText() const { return text_; }
  void setAttributedText(const AttributedString& text);

  // Black until set; ranges with a colour of their own keep it. The font is the widget's font().
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);

  // Only the horizontal part counts (left by default); the text block is always centred vertically.
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);

  // 1 by default; 0 means no limit. A negative count is taken as 0.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);

  // Extra space between two lines, in points (none by default).
  qreal lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(qreal spacing);

  // The size the text needs when it may be `width` wide (0 or less: any width), within
  // numberOfLines(), plus the contents margins. Empty text needs no room.
  QSize sizeThatFits(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

  // Where the text goes inside `bounds` with at most `numberOfLines` lines (0: no limit): the
  // bounds' left edge, top edge and width, and the height of the lines that fit (never taller
  // than the bounds).
  virtual QRectF textRectForBounds(const QRectF& bounds, int numberOfLines) const;
  // Draws the text laid out to `rect`'s width and centred vertically in it, with the lines that fit
  // in its height and numberOfLines(), the last one truncated when text is left over.
  virtual void drawTextInRect(QPainter& painter, const QRectF& rect);

 protected:
  // The text of each line drawTextInRect() draws in `rect`, without the blanks a line ends with;
  // the last one ends in "…" when text is left over.
  QStringList linesInRect(const QRectF& rect) const;

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Lines;
  // The lines shown at `width` (<= 0: unbounded), at most `maxLines` (0: no limit) and as many as
  // fit in `maxHeight` (< 0: unbounded; the first line always shows).
  std::unique_ptr<Lines> layOut(qreal width, int maxLines, qreal maxHeight) const;
  // The lines of the whole text at `width` and `maxLines`, as layOut() with no height limit gives them.
  std::shared_ptr<const Lines> measuredLines(int width, int maxLines) const;
  QSizeF textSize(qreal width, int maxLines) const;
  // The lines drawTextInRect() shows in a rect of `size`: laid out once, then kept until the
  // text, the font, the line limit, the spacing or the size change, so a repaint (a scrolled
  // list repaints every frame) lays nothing out again.
  const Lines& shownLines(const QSizeF& size) const;
  void textChanged();

  AttributedString text_;
  QColor textColor_ = Qt::black;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  int numberOfLines_ = 1;
  qreal lineSpacing_ = 0;
  // Text sizes by (width, line limit); layouts ask for them often.
  mutable QHash<QPair<int, int>, QSizeF> sizeCache_;
  // The lines of the latest size measured at the label's own line limit: a label placed at that
  // width (measured at any width, 0: at a width they fit in) with room for them all draws them as
  // they are, so its text is laid out once.
  mutable std::shared_ptr<const Lines> measuredLines_;
  mutable int measuredWidth_ = 0;
  mutable std::shared_ptr<const Lines> shownLines_;
  mutable QSizeF shownLinesSize_;
};
