#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class BarButtonItem;

// What a navigation bar shows for one screen: a title or a title view, and items on both sides.
// A title view or item views stay owned by whoever made them; the bar only shows them.
class NavigationItem : public QObject {
  Q_OBJECT
 public:
  explicit NavigationItem(QObject* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& title);
  QWidget* titleView() const { return titleView_.data(); }
  void setTitleView(QWidget* view);

  QList<BarButtonItem*> leftBarButtonItems() const;
  void setLeftBarButtonItems(const QList<BarButtonItem*>& items);
  BarButtonItem* leftBarButtonItem() const;
  void setLeftBarButtonItem(BarButtonItem* item);
  QList<BarButtonItem*> rightBarButtonItems() const;
  void setRightBarButtonItems(const QList<BarButtonItem*>& items);
  BarButtonItem* rightBarButtonItem() const;
  void setRightBarButtonItem(BarButtonItem* item);

  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

 signals:
  void changed();

 private:
  static QList<BarButtonItem*> live(const QList<QPointer<BarButtonItem>>& items);
  static QList<QPointer<BarButtonItem>> guarded(const QList<BarButtonItem*>& items);

  QString title_;
  QPointer<QWidget> titleView_;
  QList<QPointer<BarButtonItem>> left_;
  QList<QPointer<BarButtonItem>> right_;
  bool hidesBackButton_ = false;
};
