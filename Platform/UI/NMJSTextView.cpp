/*
 * Lays a separate label over an editor as its placeholder and keeps it in step with the editor's
 * text, font and width. The setters store a value and pass it on to the label. Typed text arrives
 * through the text-change notification and text set in code through textDidSetInCode(), and both
 * end in textDidChange(). A new placeholder, font or size runs layoutPlaceholder() again, since
 * each can change the wrapped height.
 */
#include "Platform/UI/NMJSTextView.h"

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QEvent>

const QColor NMJSTextView::kDefaultPlaceholderColor{170, 170, 170};

NMJSTextView::NMJSTextView(QWidget* parent) : TextView(parent) { initialize(); }

void NMJSTextView::initialize() {
  View::setBackgroundColor(this, QColor());
  auto* label = new Label(this);
  View::setBackgroundColor(label, QColor());
  label->setNumberOfLines(0);
  // Touches on the placeholder go to the editor below it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->raise();
  placeholderLabel_ = label;
  setNm_textAlignment(Qt::AlignLeft);
  setNm_placeholderColor(kDefaultPlaceholderColor);
  // Comes after placeholderLabel_ is set: the font reaches the label only through changeEvent(),
  // which skips a null label.
  setFont(Font::system(kDefaultFontPixelSize));
  NotificationCenter::defaultCenter().addObserver(this, UITextViewTextDidChangeNotification, this,
                                                  [this](const Notification&) { textDidChange(); });
  textDidChange();
  layoutPlaceholder();
}

void NMJSTextView::setNm_placeholder(const QString& placeholder) {
  nm_placeholder_ = placeholder;
  if (placeholderLabel_) placeholderLabel_->setText(placeholder);
  layoutPlaceholder();
}

void NMJSTextView::setNm_placeholderColor(const QColor& color) {
  nm_placeholderColor_ = color;
  if (placeholderLabel_) placeholderLabel_->setTextColor(color);
}

void NMJSTextView::setNm_textAlignment(Qt::Alignment alignment) {
  nm_textAlignment_ = alignment;
  if (placeholderLabel_) placeholderLabel_->setAlignment(alignment);
}

void NMJSTextView::textDidChange() {
  if (placeholderLabel_) placeholderLabel_->setHidden(hasText());
}

void NMJSTextView::resizeEvent(QResizeEvent* event) {
  TextView::resizeEvent(event);
  layoutPlaceholder();
}

void NMJSTextView::changeEvent(QEvent* event) {
  TextView::changeEvent(event);
  if (event->type() == QEvent::FontChange && placeholderLabel_) {
    placeholderLabel_->setFont(font());
    layoutPlaceholder();
  }
}

void NMJSTextView::layoutPlaceholder() {
  if (!placeholderLabel_) return;
  // A view 200 wide gives the label 200 - 2 * 5 = 190. Below 10 the result is negative, so the
  // measuring that follows is given at least 1.
  const int width = this->width() - 2 * kPlaceholderLeft;
  // Measured by the label itself, so the frame holds exactly the lines it draws. No text, no height.
  const int height = nm_placeholder_.isEmpty() ? 0 : placeholderLabel_->sizeThatFits(qMax(width, 1)).height();
  placeholderLabel_->setGeometry(kPlaceholderLeft, kPlaceholderTop, width, height);
}
