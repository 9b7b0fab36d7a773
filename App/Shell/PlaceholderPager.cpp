/*
 * Makes the pages up front as child screens, lays them side by side on one wide content widget and
 * shows one by moving that widget left by whole view widths. The page number comes from the shared
 * model, which is read when the view loads and whenever the model is given again, not observed.
 * The last accepted index is kept, so layout can put the content back in place after a size
 * change.
 */
#include "App/Shell/PlaceholderPager.h"

#include "App/Shell/PagePlaceholder.h"
#include "App/Shell/PagerViewModel.h"
#include "Platform/UI/Storyboard.h"

PlaceholderPager::PlaceholderPager(QStringList pageIdentifiers, QObject* parent)
    : ViewController(parent), pageIdentifiers_(std::move(pageIdentifiers)) {}

void PlaceholderPager::viewDidLoad() {
  ViewController::viewDidLoad();
  content_ = new QWidget(view());
  Storyboard& storyboard = Storyboard::storyboardWithName(QStringLiteral("Main"));
  for (const QString& identifier : std::as_const(pageIdentifiers_)) {
    ViewController* page = storyboard.instantiateViewControllerWithIdentifier(identifier);
    // A screen that could not be made keeps its null slot, so the pages after it stay at the index
    // the model uses for them.
    pages_.append(page);
    if (!page) continue;
    addChildViewController(page);
    page->view()->setParent(content_);
    page->view()->show();
    page->didMoveToParentViewController(this);
  }
  if (model_) showPage(model_->transitionType(), false);
}

void PlaceholderPager::setPagerModel(std::shared_ptr<PagerViewModel> model) {
  model_ = std::move(model);
  if (model_ && isViewLoaded()) showPage(model_->transitionType(), true);
}

void PlaceholderPager::sendDoubleTapToShownPage() {
  if (!model_) return;
  if (auto* shown = qobject_cast<PagePlaceholder*>(page(model_->transitionType()))) shown->doubleTapAction();
}

ViewController* PlaceholderPager::page(quint64 index) const {
  return index < quint64(pages_.size()) ? pages_.at(int(index)).data() : nullptr;
}

QRect PlaceholderPager::pageRect(int index) const {
  const QSize size = const_cast<PlaceholderPager*>(this)->view()->size();
  return QRect(QPoint(index * size.width(), 0), size);
}

void PlaceholderPager::layoutChildViews() {
  if (!content_) return;
  const QSize size = view()->size();
  // A running slide owns the content's place, so layout leaves it alone meanwhile. At rest, page 2
  // in a view 375 wide puts the left edge at -750.
  if (!slide_.isRunning()) content_->setGeometry(-shown_ * size.width(), 0, size.width() * int(pages_.size()), size.height());
  for (int i = 0; i < pages_.size(); ++i)
    if (pages_.at(i)) pages_.at(i)->view()->setGeometry(pageRect(i));
}

void PlaceholderPager::showPage(quint64 page, bool animated) {
  // Compared while still unsigned, so a huge page number is refused here and cannot turn into a
  // negative index in the cast below.
  if (page >= quint64(pages_.size())) return;
  shown_ = int(page);
  if (!content_) return;
  QRect target = content_->geometry();
  target.moveLeft(-shown_ * view()->width());
  // The old slide stops first, so two animations never move the content at once.
  slide_.stop();
  if (animated)
    slide_ = Animation::animate(0.3, {Tween::frame(content_, target)});
  else
    content_->setGeometry(target);
}
