#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class PagerViewModel;

// A pager screen until it is built (the community tab): its pages, made from the storyboard and laid
// side by side, and a slide to one of them. The real screen brings its own scroll view and swipes,
// as the home container (IndexViewController) does.
class PlaceholderPager : public ViewController {
  Q_OBJECT
 public:
  int shownPage() const { return shown_; }
  ViewController* page(quint64 index) const;

  void viewDidLoad() override;

 protected:
  explicit PlaceholderPager(QStringList pageIdentifiers, QObject* parent = nullptr);
  void layoutChildViews() override;
  // Keeps the screen's model and slides to its page (without animation before the view exists).
  void setPagerModel(std::shared_ptr<PagerViewModel> model);
  // Sends doubleTapAction to the page the model shows.
  void sendDoubleTapToShownPage();

 private:
  QRect pageRect(int index) const;
  // Slides to `page`; a page that does not exist changes nothing.
  void showPage(quint64 page, bool animated);

  QStringList pageIdentifiers_;
  QList<QPointer<ViewController>> pages_;
  QWidget* content_ = nullptr;
  int shown_ = 0;
  AnimationHandle slide_;
  std::shared_ptr<PagerViewModel> model_;
};
