/*
 * Lays titles out left to right as buttons in the scroll view's content and keeps a bar under the
 * selected one. reloadData() rebuilds the buttons from the data source; until then there are none,
 * so nothing can be selected. Taps and callers both go through setSelectedButtonIndex(), which
 * recolours the titles and hands over to showSelection(). Font, inset and size changes run
 * layoutButtons() again, which also moves the bar.
 */
#include "Platform/UI/HorizontalSelectionList.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"

#include <QFontMetricsF>

#include <cmath>

HorizontalSelectionList::HorizontalSelectionList(QWidget* parent) : ScrollView(parent), titleFont_(Font::system(15)) {
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setScrollsToTop(false);
  setAlwaysBounceHorizontal(true);
  indicator_ = new QWidget(contentView());
  indicator_->setAutoFillBackground(true);
  // The colour setters write to the palettes of indicator_ and trim_, so each is called after its
  // widget exists.
  setSelectionIndicatorColor(indicatorColor_);
  indicator_->hide();
  // Above the scrolling content, fixed to the bottom edge.
  trim_ = new QWidget(this);
  trim_->setAutoFillBackground(true);
  trim_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBottomTrimColor(bottomTrimColor_);
}

void HorizontalSelectionList::setButtonInsets(const QMargins& insets) {
  buttonInsets_ = insets;
  layoutButtons();
}

void HorizontalSelectionList::setBottomTrimColor(const QColor& color) {
  bottomTrimColor_ = color;
  QPalette palette = trim_->palette();
  palette.setColor(QPalette::Window, color);
  trim_->setPalette(palette);
  trim_->setVisible(color.alpha() > 0);
}

void HorizontalSelectionList::setSelectionIndicatorColor(const QColor& color) {
  indicatorColor_ = color;
  QPalette palette = indicator_->palette();
  palette.setColor(QPalette::Window, color);
  indicator_->setPalette(palette);
}

void HorizontalSelectionList::setTitleColor(const QColor& color, bool selected) {
  (selected ? selectedTitleColor_ : titleColor_) = color;
  applyTitleColors();
}

void HorizontalSelectionList::setTitleFont(const QFont& font) {
  titleFont_ = font;
  for (Button* button : buttons_) button->setTitleFont(font);
  layoutButtons();
}

void HorizontalSelectionList::reloadData() {
  qDeleteAll(buttons_);
  buttons_.clear();
  const int count = dataSource_ ? qMax(0, dataSource_->numberOfItemsInSelectionList(this)) : 0;
  for (int i = 0; i < count; ++i) {
    auto* button = new Button(contentView());
    button->setTitleFont(titleFont_);
    button->setTitle(dataSource_ ? dataSource_->selectionListTitleForItemWithIndex(this, i) : QString());
    button->addTarget(ControlEventTouchUpInside, [this, i](Control*) {
      setSelectedButtonIndex(i, true);
      // The selection is already updated, so the delegate can read the new index from the list.
      if (selectionDelegate_) selectionDelegate_->selectionListDidSelectButtonWithIndex(this, i);
    }, this);
    button->show();
    buttons_.append(button);
  }
  // Index 3 survives a reload to four items but not to three.
  if (selectedIndex_ >= count) selectedIndex_ = -1;
  // The new buttons were stacked above the bar, which would otherwise lie beneath them.
  indicator_->raise();
  layoutButtons();
  applyTitleColors();
  showSelection(false);
}

void HorizontalSelectionList::setSelectedButtonIndex(int index, bool animated) {
  selectedIndex_ = index >= 0 && index < buttons_.size() ? index : -1;
  applyTitleColors();
  showSelection(animated);
}

void HorizontalSelectionList::layoutButtons() {
  const QFontMetricsF metrics(titleFont_);
  int x = 0;
  for (Button* button : buttons_) {
    // Rounded up so the width never falls short of the title: 40.2 with insets of 10 on both sides
    // takes 41 + 20 = 61, and the next button starts at 61.
    const int width = int(std::ceil(metrics.horizontalAdvance(button->title()))) + buttonInsets_.left() + buttonInsets_.right();
    button->setGeometry(x, 0, width, height());
    x += width;
  }
  setContentSize(QSizeF(x, height()));
  if (selectedIndex_ >= 0) indicator_->setGeometry(indicatorFrameFor(selectedIndex_));
}

QRect HorizontalSelectionList::indicatorFrameFor(int index) const {
  const QRect item = buttons_.at(index)->geometry();
  return QRect(item.x(), height() - kIndicatorHeight, item.width(), kIndicatorHeight);
}

void HorizontalSelectionList::showSelection(bool animated) {
  if (selectedIndex_ < 0) {
    indicator_->hide();
    return;
  }
  const QRect target = indicatorFrameFor(selectedIndex_);
  // Read before show(): a bar that was hidden goes straight to its title instead of sliding in
  // from a stale position.
  const bool wasShown = indicator_->isVisibleTo(this);
  indicator_->show();
  if (animated && wasShown)
    Animation::animate(kSlideDuration, {Tween::frame(indicator_, target)});
  else
    indicator_->setGeometry(target);
  if (!centerOnSelection_) return;
  // In a list 320 wide, an item from 300 to 380 has its centre at 339 and asks for offset 179; one
  // from 0 to 80 asks for -121, which becomes 0 when that is the minimum.
  const qreal centred = buttons_.at(selectedIndex_)->geometry().center().x() - width() / 2.0;
  const qreal x = qBound(minimumOffset().x(), centred, maximumOffset().x());
  setContentOffset(QPointF(x, contentOffset().y()), animated);
}

void HorizontalSelectionList::applyTitleColors() {
  for (int i = 0; i < buttons_.size(); ++i) buttons_.at(i)->setTitleColor(i == selectedIndex_ ? selectedTitleColor_ : titleColor_);
}

void HorizontalSelectionList::resizeEvent(QResizeEvent* event) {
  ScrollView::resizeEvent(event);
  trim_->setGeometry(0, height() - kTrimHeight, width(), kTrimHeight);
  trim_->raise();
  layoutButtons();
}

