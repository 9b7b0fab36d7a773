#include "Platform/UI/Label.h"

#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace {
const QChar kEllipsis(0x2026);
// The width of a line that may grow as far as its text goes.
constexpr qreal kUnboundedWidth = 1e6;
// A line fits a height it exceeds by no more than rounding.
constexpr qreal kFitSlack = 0.01;

// QTextLayout breaks lines at the Unicode line separator, not at "\n"; both are one UTF-16 unit,
// so the ranges stay where they were.
QString displayText(const QString& text) {
  QString display = text;
  display.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return display;
}

QTextCharFormat formatOf(const AttributedString::Attributes& attributes) {
  QTextCharFormat format;
  if (attributes.font) format.setFont(*attributes.font, QTextCharFormat::FontPropertiesAll);
  if (attributes.foregroundColor) format.setForeground(*attributes.foregroundColor);
  if (attributes.underline) format.setFontUnderline(true);
  if (attributes.strikethrough) format.setFontStrikeOut(true);
  return format;
}

// The styled ranges that fall into [offset, offset + length), moved to start at 0. With
// `styleOneMore`, a range covering the last character also covers one character after it (the
// ellipsis that replaces the rest of the line takes the look of the text it follows).
QList<QTextLayout::FormatRange> formatsFor(const QList<AttributedString::Range>& ranges, int offset, int length,
                                           bool styleOneMore = false) {
  QList<QTextLayout::FormatRange> formats;
  const int end = offset + length;
  for (const AttributedString::Range& range : ranges) {
    const int from = qMax(range.location, offset);
    int to = qMin(range.end(), end);
    if (styleOneMore && length > 0 && range.location <= end - 1 && range.end() >= end) ++to;
    if (to <= from) continue;
    formats.append({from - offset, to - from, formatOf(range.attributes)});
  }
  return formats;
}

QFont fontAt(const QList<AttributedString::Range>& ranges, int index, const QFont& base) {
  QFont font = base;
  for (const AttributedString::Range& range : ranges)
    if (range.attributes.font && range.location <= index && index < range.end()) font = *range.attributes.font;
  return font;
}

QTextOption optionFor(qreal width) {
  QTextOption option;
  option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  return option;
}

bool onlyBlanks(QStringView text) {
  for (QChar c : text)
    if (!c.isSpace()) return false;
  return true;
}
}  // namespace

struct Label::Lines {
  struct Line {
    QTextLayout* layout = nullptr;
    int index = 0;
    qreal top = 0;
  };
  std::unique_ptr<QTextLayout> body;
  // The last line shown, cut short and ended with "…", when text is left over.
  std::unique_ptr<QTextLayout> truncatedLine;
  std::vector<Line> shown;

  QTextLine textLine(const Line& line) const { return line.layout->lineAt(line.index); }

  QSizeF size() const {
    if (shown.empty()) return {0, 0};
    qreal width = 0;
    for (const Line& line : shown) width = qMax(width, textLine(line).naturalTextWidth());
    return {width, shown.back().top + textLine(shown.back()).height()};
  }
};

Label::Label(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

Label::Label(const QString& text, QWidget* parent) : Label(parent) { setText(text); }

Label::~Label() = default;

void Label::setText(const QString& text) {
  text_ = AttributedString(text);
  textChanged();
}

void Label::setAttributedText(const AttributedString& text) {
  text_ = text;
  textChanged();
}

void Label::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void Label::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = qMax(0, lines);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(numberOfLines_ != 1);
  setSizePolicy(policy);
  textChanged();
}

void Label::setLineSpacing(qreal spacing) {
  lineSpacing_ = spacing;
  textChanged();
}

void Label::textChanged() {
  sizeCache_.clear();
  measuredLines_.reset();
  shownLines_.reset();
  updateGeometry();
  update();
}

void Label::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) textChanged();
  QWidget::changeEvent(event);
}

std::unique_ptr<Label::Lines> Label::layOut(qreal width, int maxLines, qreal maxHeight) const {
  auto lines = std::make_unique<Lines>();
  if (text_.string().isEmpty()) return lines;
  const QString display = displayText(text_.string());
  const QFont base = font();
  const QList<AttributedString::Range>& ranges = text_.ranges();

  lines->body = std::make_unique<QTextLayout>(display, base);
  lines->body->setTextOption(optionFor(width));
  lines->body->setFormats(formatsFor(ranges, 0, int(display.size())));
  bool leftOver = false;
  qreal top = 0;
  lines->body->beginLayout();
  for (QTextLine line = lines->body->createLine(); line.isValid(); line = lines->body->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width > 0 ? width : kUnboundedWidth);
    line.setPosition(QPointF(0, top));
    const bool underLimit = maxLines <= 0 || int(lines->shown.size()) < maxLines;
    const bool fits = lines->shown.empty() || maxHeight < 0 || top + line.height() <= maxHeight + kFitSlack;
    if (!underLimit || !fits) {
      leftOver = !onlyBlanks(QStringView(display).mid(line.textStart()));
      break;
    }
    lines->shown.push_back({lines->body.get(), line.lineNumber(), top});
    top += line.height() + lineSpacing_;
  }
  lines->body->endLayout();
  if (!leftOver || lines->shown.empty()) return lines;

  // The last line shown keeps as much of its text as fits before "…".
  Lines::Line& last = lines->shown.back();
  const int start = lines->textLine(last).textStart();
  QString rest = display.mid(start);
  const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
  if (lineBreak >= 0) rest.truncate(lineBreak);
  const int restLength = int(rest.size());

  QTextLayout probe(rest, base);
  probe.setTextOption(optionFor(0));
  probe.setFormats(formatsFor(ranges, start, restLength));
  probe.beginLayout();
  QTextLine probeLine = probe.createLine();
  probeLine.setLineWidth(kUnboundedWidth);
  probe.endLayout();

  const qreal room = width > 0 ? width : kUnboundedWidth;
  int keep = restLength;
  for (; keep > 0; --keep) {
    if (!probe.isValidCursorPosition(keep)) continue;
    const qreal ellipsis = QFontMetricsF(fontAt(ranges, start + keep - 1, base)).horizontalAdvance(kEllipsis);
    if (probeLine.cursorToX(keep) + ellipsis <= room) break;
  }
  while (keep > 0 && rest.at(keep - 1).isSpace()) --keep;

  lines->truncatedLine = std::make_unique<QTextLayout>(rest.left(keep) + kEllipsis, base);
  lines->truncatedLine->setTextOption(optionFor(0));
  lines->truncatedLine->setFormats(formatsFor(ranges, start, keep, true));
  lines->truncatedLine->beginLayout();
  QTextLine truncated = lines->truncatedLine->createLine();
  truncated.setLeadingIncluded(true);
  truncated.setLineWidth(kUnboundedWidth);
  lines->truncatedLine->endLayout();
  last.layout = lines->truncatedLine.get();
  last.index = 0;
  return lines;
}

namespace {

// What a plain text's measured lines depend on.
struct MeasuredLinesKey {
  QString text;
  QFont font;
  int width;
  int maxLines;
  qreal lineSpacing;
  bool operator==(const MeasuredLinesKey&) const = default;
};

size_t qHash(const MeasuredLinesKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font, key.width, key.maxLines, key.lineSpacing);
}

}  // namespace

// Measured lines of plain texts, shared by all labels: a list measures a row on its sizing cell and
// then shows it on a cell of its own, two labels with the same text, font and width; the second
// lays nothing out. The lines hold the fonts' engines, so the cache empties as the application
// object begins to go, before the fonts do.
std::shared_ptr<const Label::Lines> Label::measuredLines(int width, int maxLines) const {
  if (!text_.ranges().isEmpty()) return layOut(width, maxLines, -1);
  using Cache = QCache<MeasuredLinesKey, std::shared_ptr<const Lines>>;
  static Cache cache(64);
  static bool emptiedAtExit = false;
  if (!emptiedAtExit) {
    emptiedAtExit = true;
    qAddPostRoutine([] {
      cache.clear();
      emptiedAtExit = false;
    });
  }
  const MeasuredLinesKey key{text_.string(), font(), width, maxLines, lineSpacing_};
  if (const auto* found = cache.object(key)) return *found;
  std::shared_ptr<const Lines> lines = layOut(width, maxLines, -1);
  cache.insert(key, new std::shared_ptr<const Lines>(lines));
  return lines;
}

QSizeF Label::textSize(qreal width, int maxLines) const {
  const QPair<int, int> key(width > 0 ? qCeil(width) : 0, maxLines);
  auto cached = sizeCache_.constFind(key);
  if (cached != sizeCache_.constEnd()) return *cached;
  std::shared_ptr<const Lines> lines = measuredLines(key.first, maxLines);
  const QSizeF size = lines->size();
  sizeCache_.insert(key, size);
  // Lines measured at a width are what the label draws when placed at it; lines measured at any
  // width (a size hint, which layouts ask for often) only stand in until there are such.
  if (maxLines == numberOfLines_ && (key.first > 0 || !measuredLines_ || measuredWidth_ == 0)) {
    measuredLines_ = std::move(lines);
    measuredWidth_ = key.first;
  }
  return size;
}

QSize Label::sizeThatFits(int width) const {
  const QMargins margins = contentsMargins();
  const int horizontal = margins.left() + margins.right();
  const int textWidth = width > 0 ? qMax(1, width - horizontal) : 0;
  const QSizeF size = textSize(textWidth, numberOfLines_);
  return {int(std::ceil(size.width())) + horizontal, int(std::ceil(size.height())) + margins.top() + margins.bottom()};
}

QSize Label::sizeHint() const { return sizeThatFits(0); }

QSize Label::minimumSizeHint() const {
  // Narrower than the text is fine: the text then wraps or ends in "…".
  const QSize hint = sizeHint();
  const QMargins margins = contentsMargins();
  const int ellipsis = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(kEllipsis)));
  return {qMin(hint.width(), ellipsis + margins.left() + margins.right()), hint.height()};
}

bool Label::hasHeightForWidth() const { return numberOfLines_ != 1; }

int Label::heightForWidth(int width) const { return sizeThatFits(width).height(); }

const Label::Lines& Label::shownLines(const QSizeF& size) const {
  if (!shownLines_ || shownLinesSize_ != size) {
    // Lines measured at a width break as they do at that width only; lines measured at any width
    // break only where the text does, as they do at any width they fit in (a size hint placed).
    const bool atItsWidth = measuredWidth_ > 0 && size.width() == measuredWidth_;
    const bool atAnyWidth = measuredWidth_ == 0 && measuredLines_ && measuredLines_->size().width() <= size.width();
    const bool measuredFit = measuredLines_ && (atItsWidth || atAnyWidth) &&
                             measuredLines_->size().height() <= size.height() + kFitSlack;
    shownLines_ = measuredFit ? measuredLines_ : layOut(size.width(), numberOfLines_, size.height());
    shownLinesSize_ = size;
  }
  return *shownLines_;
}

QRectF Label::textRectForBounds(const QRectF& bounds, int numberOfLines) const {
  const QSizeF size = layOut(bounds.width(), numberOfLines, bounds.height())->size();
  return {bounds.left(), bounds.top(), bounds.width(), qMin(size.height(), bounds.height())};
}

void Label::drawTextInRect(QPainter& painter, const QRectF& rect) {
  const Lines& lines = shownLines(rect.size());
  if (lines.shown.empty()) return;
  // On a whole point, so a line never starts between two pixels of a screen at scale 1.
  const qreal top = rect.top() + std::floor((rect.height() - lines.size().height()) / 2);
  painter.save();
  painter.setPen(textColor_);
  for (const Lines::Line& line : lines.shown) {
    const QTextLine textLine = lines.textLine(line);
    const qreal spare = rect.width() - textLine.naturalTextWidth();
    qreal left = rect.left();
    if (alignment_ & Qt::AlignHCenter)
      left += spare / 2;
    else if (alignment_ & Qt::AlignRight)
      left += spare;
    textLine.draw(&painter, QPointF(left, top + line.top) - textLine.position());
  }
  painter.restore();
}

QStringList Label::linesInRect(const QRectF& rect) const {
  const Lines& lines = shownLines(rect.size());
  QStringList texts;
  for (const Lines::Line& line : lines.shown) {
    const QTextLine textLine = lines.textLine(line);
    QString text = line.layout->text().mid(textLine.textStart(), textLine.textLength());
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    texts.append(text);
  }
  return texts;
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawTextInRect(painter, QRectF(contentsRect()));
}
