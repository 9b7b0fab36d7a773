#pragma once

#include <QWidget>

enum TableViewCellSelectionStyle : int {
  TableViewCellSelectionStyleNone = 0,
  TableViewCellSelectionStyleBlue = 1,
  TableViewCellSelectionStyleGray = 2,
  TableViewCellSelectionStyleDefault = 3,
};

// One row of a table. Lay the row out in contentView(); a table that measures heights asks
// heightForWidth() (when the cell has one) or sizeHint().
class TableViewCell : public QWidget {
  Q_OBJECT
 public:
  explicit TableViewCell(const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

  QString reuseIdentifier() const { return reuseIdentifier_; }
  QWidget* contentView() const { return contentView_; }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
  bool showsSeparator() const { return showsSeparator_; }
  void setShowsSeparator(bool shows);

  // Drops the sizes the content view's layouts, and those of widgets inside it, cached: a cell
  // measured right after its texts changed (before any layout pass, or never shown) then measures
  // the new texts. Tables call it before they measure; a cell that measures itself calls it after
  // it changed what it shows.
  void forgetContentSizes();

  // Called when the table hands the cell out again for another row.
  virtual void prepareForReuse() {}

  // Measured from the content view's layout.
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString reuseIdentifier_;
  QWidget* contentView_;
  bool selected_ = false;
  bool highlighted_ = false;
  bool showsSeparator_ = true;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyleDefault;
};
