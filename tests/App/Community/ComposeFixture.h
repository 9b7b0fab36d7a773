#pragma once

#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/FeedbackViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "CoreLib/Models/LocalPhoto.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ActionSheet;
class NavigationController;
class TextView;

// The composing screens on a phone window: a plain root screen in the app's navigation controller,
// from which the post composer is presented and the feedback form pushed, as their openers do.
// Pictures are small files in a folder of the fixture's own.
class ComposeFixture {
 public:
  ComposeFixture();
  ~ComposeFixture();

  // A new composer with the opener's settings, presented and settled.
  PublishPostsViewController* presentComposer(quint64 topicTitleEnum, const QString& topicId, const QString& topicName,
                                              bool showSyncWeibo = true);
  // A new feedback form, pushed and settled.
  FeedbackViewController* pushFeedback();

  ScreenFixture& screen() { return screen_; }
  void advance(qint64 ms) { screen_.advance(ms); }
  // Lets a presentation, push, pop or dismissal finish.
  void settle() { advance(1000); }
  ViewController* root() const { return root_; }
  NavigationController* navigation() const { return navigation_; }
  bool isComposerPresented() const;

  // `count` pictures, each a file of its own colour.
  QList<std::shared_ptr<LocalPhoto>> pictures(int count);
  // Types `text` into the input as a person does.
  void type(TextView* input, const QString& text);
  void tapCentre(QWidget* widget);
  QStringList toasts() const;
  ActionSheet* sheet() const;
  // Taps the sheet's button with that title.
  void tapSheetButton(const QString& title);

 private:
  QTemporaryDir folder_;
  QByteArray previousLibrary_;
  ScreenFixture screen_;
  int made_ = 0;
  ViewController* root_ = nullptr;
  NavigationController* navigation_ = nullptr;
  QPointer<PublishPostsViewController> composer_;
};
