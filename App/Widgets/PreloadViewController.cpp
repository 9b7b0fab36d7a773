#include "App/Widgets/PreloadViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
const QColor kPreloadPaper(0xF5, 0xF5, 0xF5);
const QColor kPreloadInk(0x99, 0x99, 0x99);
const QColor kPreloadAccent(0x52, 0xBF, 0xFF);

// A full-size panel with a centred column: a round mark, a line of text, and optionally a button.
// It shows on the overlay's paper.
QWidget* statePanel(QWidget* parent, const QString& mark, const QString& text, Button** button = nullptr) {
  auto* panel = new QWidget(parent);
  View::pinToSuperviewEdges(panel);
  auto* column = new QVBoxLayout(panel);
  column->addStretch(2);
  auto* markLabel = new Label(mark);
  markLabel->setAlignment(Qt::AlignCenter);
  markLabel->setFont(Font::system(44));
  markLabel->setTextColor(kPreloadInk);
  column->addWidget(markLabel);
  auto* label = new Label(text);
  label->setAlignment(Qt::AlignCenter);
  label->setTextColor(kPreloadInk);
  column->addWidget(label);
  if (button) {
    *button = new Button;
    (*button)->setTitle(QStringLiteral("重新加载"));
    (*button)->setTitleColor(Qt::white);
    View::setBackgroundColor(*button, kPreloadAccent);
    (*button)->setFixedSize(120, 36);
    column->addSpacing(12);
    column->addWidget(*button, 0, Qt::AlignHCenter);
  }
  column->addStretch(3);
  return panel;
}
}  // namespace

PreloadViewController* PreloadViewController::preloadViewControllerWithContentView(QWidget* contentView) {
  auto* overlay = new PreloadViewController;
  overlay->contentView_ = contentView;
  QWidget* view = overlay->view();
  if (contentView) {
    view->setParent(contentView);
    View::pinToSuperviewEdges(view);
    view->show();
    // Laid out at once when the content is on screen (a view cannot hide itself while it is being shown).
    if (contentView->isVisible()) overlay->layoutIfNeeded();
  }
  return overlay;
}

PreloadViewController* PreloadViewController::preloadViewControllerWithContentView(QWidget* contentView,
                                                                                  ViewController* owner) {
  PreloadViewController* overlay = preloadViewControllerWithContentView(contentView);
  if (owner) {
    owner->addChildViewController(overlay);
    overlay->didMoveToParentViewController(owner);
  }
  return overlay;
}

void PreloadViewController::loadView() {
  auto* view = new QWidget;
  view->resize(contentView_ ? contentView_->size() : QSize());
  // One opaque sheet: what it covers is not painted under it while it shows.
  View::setBackgroundColor(view, kPreloadPaper);
  setView(view);
  loadingView_ = new QWidget(view);
  View::pinToSuperviewEdges(loadingView_);
  reloadAndErrorView_ = statePanel(view, QStringLiteral("!"), QStringLiteral("加载失败，请检查网络后重试"), &reloadButton_);
  emptyDataView_ = statePanel(view, QStringLiteral("○"), QStringLiteral("暂无数据"));
}

void PreloadViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  hud_ = new ProgressHUD(loadingView_);
}

void PreloadViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  observing_ = true;
  apply(type_);
}

void PreloadViewController::setType(int type) {
  type_ = type;
  if (observing_) apply(type);
}

void PreloadViewController::apply(int type) {
  if (type < PreloadTypeEnumContent || type > PreloadTypeEnumEmpty) return;
  // The view went with the content view it covered: asking for it again would build a new one with
  // no superview, which would show as a window of its own.
  if (!isViewLoaded()) return;
  QWidget* overlay = view();
  const bool content = type == PreloadTypeEnumContent;
  if (content)
    overlay->lower();
  else
    overlay->raise();
  overlay->setHidden(content);
  if (type == PreloadTypeEnumLoading)
    hud_->show(true);
  else
    hud_->hide(true);
  loadingView_->setHidden(type != PreloadTypeEnumLoading);
  reloadAndErrorView_->setHidden(type != PreloadTypeEnumReload);
  emptyDataView_->setHidden(type != PreloadTypeEnumEmpty);
}
