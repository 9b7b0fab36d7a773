/*
 * A grid item that carries its reuse identifier, a selected flag and a child widget for its
 * content, with virtual hooks for selection and reuse.
 */
#pragma once

#include <QWidget>

// One item of a grid; lay it out in contentView().
class CollectionViewCell : public QWidget {
  Q_OBJECT
 public:
  explicit CollectionViewCell(const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

  QString reuseIdentifier() const { return reuseIdentifier_; }
  QWidget* contentView() const { return contentView_; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  virtual void prepareForReuse() {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString reuseIdentifier_;
  // A Qt child of the cell, deleted along with it.
  QWidget* contentView_;
  bool selected_ = false;
};
