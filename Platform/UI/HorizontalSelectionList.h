#pragma once

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QMargins>

class Button;
class HorizontalSelectionList;

class HorizontalSelectionListDataSource {
 public:
  virtual ~HorizontalSelectionListDataSource() = default;
  virtual int numberOfItemsInSelectionList(HorizontalSelectionList* list) = 0;
  virtual QString selectionListTitleForItemWithIndex(HorizontalSelectionList* list, int index) = 0;
};

class HorizontalSelectionListDelegate {
 public:
  virtual ~HorizontalSelectionListDelegate() = default;
  // A person tapped the title at `index` (selection set in code tells nobody).
  virtual void selectionListDidSelectButtonWithIndex(HorizontalSelectionList* list, int index) = 0;
};

// A sideways scrolling row of titles with one selected item, marked by an indicator bar under it
// that slides from title to title; a thin trim line runs along the bottom. Titles come from the
// data source at reloadData(); a tap selects its title (animated) and tells the delegate.
class HorizontalSelectionList : public ScrollView {
  Q_OBJECT
 public:
  static constexpr int kIndicatorHeight = 3;
  static constexpr int kTrimHeight = 1;
  static constexpr double kSlideDuration = 0.25;

  explicit HorizontalSelectionList(QWidget* parent = nullptr);

  void setDataSource(HorizontalSelectionListDataSource* dataSource) { dataSource_.set(dataSource); }
  void setDelegate(HorizontalSelectionListDelegate* delegate) { selectionDelegate_.set(delegate); }

  // Space around every title inside its item.
  QMargins buttonInsets() const { return buttonInsets_; }
  void setButtonInsets(const QMargins& insets);
  // Whether the selected title is scrolled to the middle of the row (as far as the row allows).
  bool centerOnSelection() const { return centerOnSelection_; }
  void setCenterOnSelection(bool center) { centerOnSelection_ = center; }
  QColor bottomTrimColor() const { return bottomTrimColor_; }
  void setBottomTrimColor(const QColor& color);
  QColor selectionIndicatorColor() const { return indicatorColor_; }
  void setSelectionIndicatorColor(const QColor& color);
  // Title colours of the plain and of the selected item.
  void setTitleColor(const QColor& color, bool selected);
  void setTitleFont(const QFont& font);

  // Asks the data source again; the selection index is kept when it is still an item.
  void reloadData();
  // -1 when nothing is selected.
  int selectedButtonIndex() const { return selectedIndex_; }
  // An index outside the items leaves nothing selected (no bar).
  void setSelectedButtonIndex(int index, bool animated);

  QList<Button*> buttons() const { return buttons_; }
  QWidget* selectionIndicator() const { return indicator_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutButtons();
  QRect indicatorFrameFor(int index) const;
  void showSelection(bool animated);
  void applyTitleColors();

  WeakDelegate<HorizontalSelectionListDataSource> dataSource_;
  WeakDelegate<HorizontalSelectionListDelegate> selectionDelegate_;
  QMargins buttonInsets_;
  bool centerOnSelection_ = false;
  QColor bottomTrimColor_ = QColor(0xC8, 0xC7, 0xCC);
  QColor indicatorColor_ = Qt::black;
  QColor titleColor_ = Qt::black;
  QColor selectedTitleColor_ = Qt::black;
  QFont titleFont_;
  QList<Button*> buttons_;
  QWidget* indicator_ = nullptr;
  QWidget* trim_ = nullptr;
  int selectedIndex_ = -1;
};
