#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class BarButtonItem;

// The bar along the bottom of a screen with a row of bar button items: items keep their own width,
// fixed spaces theirs, and flexible spaces share what is left. The items stay owned by whoever made
// them; the bar only shows their views.
class Toolbar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 44;
  static constexpr int kEdgeMargin = 12;
  static constexpr int kItemSpacing = 8;

  explicit Toolbar(QWidget* parent = nullptr);

  QList<BarButtonItem*> items() const;
  // The change is shown at once, animated or not.
  void setItems(const QList<BarButtonItem*>& items, bool animated = false);

  // Replaces the bar's own translucent fill; an empty picture leaves only the items visible.
  void setBackgroundImage(const QPixmap& image);
  QColor barTintColor() const { return barTintColor_; }
  void setBarTintColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void relayout();
  void detachViews();

  QList<QPointer<BarButtonItem>> items_;
  QList<QPointer<QWidget>> shownViews_;
  std::optional<QPixmap> backgroundImage_;
  QColor barTintColor_{248, 248, 248, 235};
};
