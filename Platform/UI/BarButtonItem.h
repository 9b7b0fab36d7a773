#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;

enum BarButtonItemStyle : int { BarButtonItemStylePlain = 0, BarButtonItemStyleBordered = 1, BarButtonItemStyleDone = 2 };

// An item of a navigation bar: a custom view, or an image or title that the item turns into a
// button calling `action`. The item owns its view.
class BarButtonItem : public QObject {
  Q_OBJECT
 public:
  explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
  BarButtonItem(const QPixmap& image, BarButtonItemStyle style, std::function<void()> action, QObject* parent = nullptr);
  BarButtonItem(const QString& title, BarButtonItemStyle style, std::function<void()> action, QObject* parent = nullptr);
  ~BarButtonItem() override;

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
  std::function<void()> action_;
};
