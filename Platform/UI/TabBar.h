#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class TabBarItem;

// The row of tabs at the bottom of a tab bar controller; a tap on a tab is reported, the
// controller decides whether it becomes the selected one.
class TabBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 49;

  explicit TabBar(QWidget* parent = nullptr);

  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);
  void setBackgroundImage(const QPixmap& image);
  // Unset: the hairline above the bar. Set to an empty picture: no line.
  void setShadowImage(const QPixmap& image);

  void setItems(const QList<TabBarItem*>& items);
  QList<TabBarItem*> items() const;
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  // The area of tab `index`, for taps.
  QRect tabRect(int index) const;
  // The colour the title of tab `index` is drawn in now.
  QColor titleColor(int index) const;

 signals:
  void tabTapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QList<QPointer<TabBarItem>> items_;
  int selected_ = -1;
  int pressed_ = -1;
  QColor tintColor_;
  QPixmap background_;
  std::optional<QPixmap> shadow_;
};
