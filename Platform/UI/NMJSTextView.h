#pragma once

#include "Platform/UI/Label.h"
#include "Platform/UI/TextView.h"

#include <QPointer>


// A multi-line text view that shows a placeholder while it is empty (comment input, post composer,
// feedback, topic creation). The placeholder is a label of its own, 5 points in from the left and 10
// down from the top, in the view's font (setFont reaches it too), wrapped to the view's width less
// 10 points.
class NMJSTextView : public TextView {
  Q_OBJECT
 public:
  static constexpr int kPlaceholderLeft = 5;
  static constexpr int kPlaceholderTop = 10;
  static constexpr int kDefaultFontPixelSize = 15;
  static const QColor kDefaultPlaceholderColor;

  explicit NMJSTextView(QWidget* parent = nullptr);

  QString nm_placeholder() const { return nm_placeholder_; }
  void setNm_placeholder(const QString& placeholder);
  // Light grey until set.
  QColor nm_placeholderColor() const { return nm_placeholderColor_; }
  void setNm_placeholderColor(const QColor& color);
  // The placeholder's horizontal alignment; left until set.
  Qt::Alignment nm_textAlignment() const { return nm_textAlignment_; }
  void setNm_textAlignment(Qt::Alignment alignment);

  Label* placeholderLabel() const { return placeholderLabel_.data(); }

  // The placeholder shows exactly while the view has no text.
  void textDidChange();

 protected:
  // Text set in code (setText) hides or shows the placeholder at once.
  void textDidSetInCode() override { textDidChange(); }
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void initialize();
  void layoutPlaceholder();

  QString nm_placeholder_;
  QColor nm_placeholderColor_;
  Qt::Alignment nm_textAlignment_ = Qt::AlignLeft;
  QPointer<Label> placeholderLabel_;
};
