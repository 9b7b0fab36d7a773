#include "App/Community/TopicCreatedDetailsTableViewCell.h"

#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"

#include <QHBoxLayout>
#include <cmath>
#include <QTextDocument>
#include <QTextEdit>

TopicCreatedDetailsTableViewCell::TopicCreatedDetailsTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
  // White rows on the form's grey.
  View::setBackgroundColor(contentView(), Qt::white);
  titleLable_ = new Label;
  titleLable_->setFont(Font::system(15));
  titleLable_->setTextColor(QColor(0x33, 0x33, 0x33));
  titleLable_->setFixedWidth(kTitleWidth);
  // The title reads on one line with the field's placeholder, which its text view draws this far
  // down in the same font; both sit at the top of the row.
  titleLable_->setContentsMargins(0, NMJSTextView::kPlaceholderTop, 0, 0);
  inputTextView_ = new NMJSTextView;
  inputTextView_->setDelegate(this);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, kVerticalMargin, 15, kVerticalMargin);
  row->setSpacing(10);
  row->addWidget(titleLable_, 0, Qt::AlignTop);
  row->addWidget(inputTextView_, 1);
}

int TopicCreatedDetailsTableViewCell::heightForText(const QString& text, int width) const {
  const int inputWidth = width - 15 * 2 - 10 - kTitleWidth;
  QTextDocument document;
  document.setDefaultFont(inputTextView_->editor()->font());
  document.setDocumentMargin(inputTextView_->editor()->document()->documentMargin());
  document.setPlainText(text);
  document.setTextWidth(qMax(1, inputWidth));
  const QMargins inset = inputTextView_->textContainerInset();
  const int input = qMax(kMinimumInputHeight, int(std::ceil(document.size().height())) + inset.top() + inset.bottom());
  return input + kVerticalMargin * 2 + 1;
}

void TopicCreatedDetailsTableViewCell::textViewDidChange(TextView* textView) {
  if (textView != inputTextView_) return;
  QString text = textView->text();
  // A composition in progress is left alone: the rule acts on what the input method commits.
  if (!textView->hasMarkedText()) {
    const QString cleaned = inputMaxLenght_ > 0 ? TopicCreatedViewModel::cleanedInput(text, inputMaxLenght_)
                                                : TopicCreatedViewModel::strippedText(text);
    if (cleaned != text) {
      textView->setText(cleaned);
      text = cleaned;
    }
  }
  if (textChangedBlock_) textChangedBlock_(text);
}
