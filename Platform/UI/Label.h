#pragma once

#include <QLabel>

// A label that always shows its text as plain text: text from the server or a user is never
// guessed as rich text.
class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  Label(const QString& text, QWidget* parent = nullptr);
};
