#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The level-up quiz, presented without animation by the level-up popup's quiz button; nothing is
// set on it.
// Placeholder until the screen is built.
class QuestionViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit QuestionViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("QuestionActivity"), parent) {}
};
