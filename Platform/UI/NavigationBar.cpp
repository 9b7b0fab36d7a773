/*
 * Shows one navigation item at a time as a row of buttons, item views and a title. setItem() ties
 * the item's changed signal to relayout(), which takes the old views off the bar, places the
 * current ones and records them in shownViews_. The bar itself paints only its background and
 * shadow, while a child widget draws the title and reads its text and colours back from the bar at
 * each paint. Item views are only borrowed: they lose the bar as parent before each new layout and
 * when the bar is destroyed.
 */
#include "Platform/UI/NavigationBar.h"

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/NavigationItem.h"

#include <QPainter>

namespace {
constexpr int kEdgeMargin = 8;
constexpr int kItemSpacing = 8;

// A view's own size when it was given one, else the size it asks for; never taller than the bar.
QSize preferredSize(const QWidget* view, int maxWidth) {
  // Qt sets WA_Resized on resize() and setGeometry(), so a view that relayout() has placed once
  // counts as sized and keeps that size in later layouts.
  const QSize size = view->testAttribute(Qt::WA_Resized) && !view->size().isEmpty() ? view->size() : view->sizeHint();
  return size.boundedTo(QSize(maxWidth, NavigationBar::kBarHeight));
}

TextAttributes defaultTitleAttributes() {
  TextAttributes attributes;
  attributes.foregroundColor = QColor(Qt::black);
  QFont font;
  font.setPixelSize(17);
  font.setBold(true);
  attributes.font = font;
  return attributes;
}
}  // namespace

// The title row: a child rather than the bar's own painting, so a view laid behind the bar's
// content (a colour or picture overlay) stays under the title, and the title can fade.
class NavigationBarTitle : public QWidget {
 public:
  explicit NavigationBarTitle(NavigationBar* bar) : QWidget(bar), bar_(bar) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QString title = bar_->displayedTitle();
    if (title.isEmpty()) return;
    const TextAttributes attributes = bar_->titleTextAttributes();
    QPainter painter(this);
    const QRectF row = rect();
    painter.setFont(attributes.font.value_or(font()));
    // Keeps 60 points free on each side of the centred text: on a bar 320 wide, a title wider than
    // 200 is cut with an ellipsis.
    const QString elided = painter.fontMetrics().elidedText(title, Qt::ElideRight, width() - 120);
    // Drawn first, so the title lies over its own shadow. A fully clear shadow colour counts as
    // none.
    if (attributes.shadowColor && attributes.shadowColor->alpha() > 0) {
      painter.setPen(*attributes.shadowColor);
      painter.drawText(row.translated(attributes.shadowOffset), Qt::AlignCenter, elided);
    }
    painter.setPen(bar_->titleColor());
    painter.drawText(row, Qt::AlignCenter, elided);
  }

 private:
  NavigationBar* bar_;
};

NavigationBar::Appearance& NavigationBar::appearance() {
  static Appearance defaults;
  return defaults;
}

int NavigationBar::fullHeight() { return DeviceProfile::current().statusBarHeight() + kBarHeight; }

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  const Appearance& defaults = appearance();
  barTintColor_ = defaults.barTintColor.value_or(QColor(0xF8, 0xF8, 0xF8));
  tintColor_ = defaults.tintColor.value_or(QColor(0x00, 0x7A, 0xFF));
  backgroundImage_ = defaults.backgroundImage.value_or(QPixmap());
  shadowImage_ = defaults.shadowImage;
  titleAttributes_ = defaultTitleAttributes().mergedWith(defaults.titleTextAttributes);
  backButton_ = new Button(this);
  backButton_->hide();
  backButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { emit backRequested(); }, this);
  titleLabel_ = new NavigationBarTitle(this);
  // Item views get their parent later and so stack above the title.
  titleLabel_->lower();
  // Needs both children made above, since it ends in relayout(). The null picture selects the
  // arrow character.
  setBackIndicatorImage(QPixmap());
  resize(DeviceProfile::current().screenWidth(), fullHeight());
}

// Without this, item views still on the bar would be deleted with it as its children.
NavigationBar::~NavigationBar() { detachViews(); }

void NavigationBar::setBarTintColor(const QColor& color) {
  barTintColor_ = color;
  update();
}

void NavigationBar::setTintColor(const QColor& color) {
  tintColor_ = color;
  backButton_->setTitleColor(color);
}

void NavigationBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  update();
}

void NavigationBar::setBackgroundImage(const QPixmap& image) {
  backgroundImage_ = image;
  update();
}

void NavigationBar::setShadowImage(const QPixmap& image) {
  shadowImage_ = image;
  update();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
  titleAttributes_ = defaultTitleAttributes().mergedWith(attributes);
  update();
  titleLabel_->update();
}

void NavigationBar::setBackIndicatorImage(const QPixmap& image) {
  backIndicator_ = image;
  backButton_->setImage(image);
  // The button shows either the picture or the character, not both. Its size hint depends on
  // which, hence the relayout() below.
  backButton_->setTitle(image.isNull() ? QStringLiteral("‹") : QString());
  backButton_->setTitleColor(tintColor_);
  relayout();
}

void NavigationBar::setBackIndicatorTransitionMaskImage(const QPixmap& image) { backIndicatorMask_ = image; }

void NavigationBar::setItem(NavigationItem* item, bool showsBack) {
  // An item no longer shown must not lay out the bar when it changes. Setting the same item again
  // also ends with one connection, not two.
  if (item_) disconnect(item_, nullptr, this, nullptr);
  item_ = item;
  showsBack_ = showsBack;
  if (item) connect(item, &NavigationItem::changed, this, &NavigationBar::relayout);
  relayout();
}

QString NavigationBar::displayedTitle() const {
  if (!item_ || item_->titleView()) return QString();
  return item_->title();
}

QList<QWidget*> NavigationBar::elementViews() const {
  QList<QWidget*> views;
  for (const QPointer<QWidget>& view : shownViews_)
    if (view) views.append(view);
  views.append(titleLabel_);
  return views;
}

QColor NavigationBar::titleColor() const { return titleAttributes_.foregroundColor.value_or(QColor(Qt::black)); }

void NavigationBar::detachViews() {
  for (const QPointer<QWidget>& view : std::as_const(shownViews_)) {
    // A view that another parent has taken since, such as another bar, is left alone: hiding or
    // unparenting it here would pull it out of its new place.
    if (view && view->parentWidget() == this) {
      view->hide();
      view->setParent(nullptr);
    }
  }
  shownViews_.clear();
}

void NavigationBar::resizeEvent(QResizeEvent*) { relayout(); }

// Rebuilds the whole row from item_, working inward from both edges. The title view is centred on
// the full width of the bar, not on the space the buttons leave.
void NavigationBar::relayout() {
  detachViews();
  // In a bar 64 high the row starts at 20, and a view 30 high lands at 20 + (44 - 30) / 2 = 27.
  const int top = height() - kBarHeight;
  auto place = [&](QWidget* view, int x) {
    const QSize size = preferredSize(view, width());
    view->setParent(this);
    view->setGeometry(x, top + (kBarHeight - size.height()) / 2, size.width(), size.height());
    view->show();
    shownViews_.append(view);
    return size.width();
  };

  int left = kEdgeMargin;
  const QList<BarButtonItem*> leftItems = item_ ? item_->leftBarButtonItems() : QList<BarButtonItem*>{};
  // The item's own left views take the place of the back button. With no item at all, showsBack_
  // alone decides.
  const bool back = showsBack_ && leftItems.isEmpty() && !(item_ && item_->hidesBackButton());
  backButton_->setVisible(back);
  if (back) {
    const QSize size = backButton_->sizeHint().expandedTo(QSize(30, 30));
    backButton_->setGeometry(left, top + (kBarHeight - size.height()) / 2, size.width(), size.height());
    left += size.width() + kItemSpacing;
  }
  for (BarButtonItem* item : leftItems)
    if (QWidget* view = item->view()) left += place(view, left) + kItemSpacing;

  int right = width() - kEdgeMargin;
  const QList<BarButtonItem*> rightItems = item_ ? item_->rightBarButtonItems() : QList<BarButtonItem*>{};
  // The first right item is the outermost. On a bar 320 wide, views 40 and 30 wide go to 320 - 8 -
  // 40 = 272 and 272 - 8 - 30 = 234.
  for (BarButtonItem* item : rightItems) {
    QWidget* view = item->view();
    if (!view) continue;
    right -= preferredSize(view, width()).width();
    place(view, right);
    right -= kItemSpacing;
  }

  if (item_ && item_->titleView()) {
    QWidget* titleView = item_->titleView();
    place(titleView, (width() - preferredSize(titleView, width()).width()) / 2);
  }
  titleLabel_->setGeometry(0, top, width(), kBarHeight);
  titleLabel_->update();
  update();
}

void NavigationBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!backgroundImage_.isNull())
    painter.drawPixmap(rect(), backgroundImage_);
  else
    painter.fillRect(rect(), barTintColor_);

  // A shadow picture is stretched to the bar's width at its own height and drawn inside the bottom
  // edge: one 2 high on a bar 64 high fills y 62 to 64.
  if (!shadowImage_) {
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), QColor(0, 0, 0, 77));
  } else if (!shadowImage_->isNull()) {
    painter.drawPixmap(QRect(0, height(), width(), 0).adjusted(0, -shadowImage_->height(), 0, 0), *shadowImage_);
  }
}
