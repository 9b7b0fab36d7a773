#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;

enum BarButtonItemStyle : int { BarButtonItemStylePlain = 0, BarButtonItemStyleBordered = 1, BarButtonItemStyleDone = 2 };

// The spaces of a toolbar; they have no view.
enum BarButtonSystemItem : int { BarButtonSystemItemFlexibleSpace = 5, BarButtonSystemItemFixedSpace = 6 };

// An item of a navigation bar: a custom view, or an image or title that the item turns into a
// button calling `action`. The item owns its view.
class BarButtonItem : public QObject {
  Q_OBJECT
 public:
  explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
  BarButtonItem(const QPixmap& image, BarButtonItemStyle style, std::function<void()> action, QObject* parent = nullptr);
  BarButtonItem(const QString& title, BarButtonItemStyle style, std::function<void()> action, QObject* parent = nullptr);
  // A space: flexible spaces share what a toolbar has left over; a fixed space is `width()` wide.
  BarButtonItem(BarButtonSystemItem space, QObject* parent = nullptr);
  ~BarButtonItem() override;

  bool isFlexibleSpace() const { return space_ == BarButtonSystemItemFlexibleSpace; }
  bool isFixedSpace() const { return space_ == BarButtonSystemItemFixedSpace; }
  // The width of a fixed space; 0 lets other items take their own width.
  qreal width() const { return width_; }
  void setWidth(qreal width) { width_ = width; }

  QWidget* customView() const { return customView_.data(); }
  // The view the bar shows: the custom view or the item's own button.
  QWidget* view() const;
  BarButtonItemStyle style() const { return style_; }
  void trigger();

 private:
  Button* makeButton();

  QPointer<QWidget> customView_;
  QPointer<QWidget> button_;
  BarButtonItemStyle style_ = BarButtonItemStylePlain;
  int space_ = 0;
  qreal width_ = 0;
  std::function<void()> action_;
};
