#pragma once

#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextViewDelegate.h"

#include <QString>

#include <functional>

class Label;
class NMJSTextView;

// A row of the topic creation form: a title and a text input that keeps at most inputMaxLenght
// characters. Its own rule runs on every change a person makes: once no input method composes any
// more, spaces and line breaks go, then the text is cut to the limit (never inside a character
// outside the basic plane); then the text-changed block hears the text. Text set in code is left as
// it is. The row grows with its text (heightForWidth).
class TopicCreatedDetailsTableViewCell : public TableViewCell, public TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "TopicCreatedDetailsTableViewCell";
  static constexpr int kTitleWidth = 60;
  static constexpr int kVerticalMargin = 15;
  static constexpr int kMinimumInputHeight = 36;

  explicit TopicCreatedDetailsTableViewCell(QWidget* parent = nullptr) : TopicCreatedDetailsTableViewCell(QString::fromLatin1(kIdentifier), parent) {}
  // A form that keeps the cell for good makes it without an identifier: the table never pools it.
  explicit TopicCreatedDetailsTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

  Label* titleLable() const { return titleLable_; }
  NMJSTextView* inputTextView() const { return inputTextView_; }
  int inputMaxLenght() const { return inputMaxLenght_; }
  void setInputMaxLenght(int inputMaxLenght) { inputMaxLenght_ = inputMaxLenght; }
  void setTextChangedBlock(std::function<void(const QString& text)> block) { textChangedBlock_ = std::move(block); }

  // The row's height for `text` at the row's `width`: the input's lines and the margins, plus 1.
  int heightForText(const QString& text, int width) const;

  void textViewDidChange(TextView* textView) override;

 private:
  Label* titleLable_ = nullptr;
  NMJSTextView* inputTextView_ = nullptr;
  int inputMaxLenght_ = 0;
  std::function<void(const QString& text)> textChangedBlock_;
};
