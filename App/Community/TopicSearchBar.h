#pragma once

class Button;
class QWidget;
class TextField;
class TextFieldDelegate;

// The bar on top of the topic search and the topic picker: the status strip's 20 points, then a
// rounded field ("搜索话题", the return key searches) with its clear button, hidden at first, and the
// cancel button. The screens wire the buttons.
struct TopicSearchBar {
  static constexpr int kHeight = 64;

  QWidget* bar = nullptr;
  TextField* field = nullptr;
  Button* clearButton = nullptr;
  Button* cancelButton = nullptr;

  static TopicSearchBar make(TextFieldDelegate* delegate);
};
