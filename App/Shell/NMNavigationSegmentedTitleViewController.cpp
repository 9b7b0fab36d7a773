/*
 * Builds a row of equal segments and turns touches into selection changes and owner callbacks.
 * loadView() fills three parallel vectors, indexed by segment, which viewDidLoad() then wires to
 * the touch events. Both kinds of tap end in report(), which stores the index before calling the
 * block; the observer on that index repaints the row through showSelection().
 */
#include "App/Shell/NMNavigationSegmentedTitleViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

#include <QPointer>

namespace {
const QColor kSelectedTitleColor(255, 255, 255);
const QColor kOtherTitleColor(255, 255, 255, 153);  // white, alpha 0.6
}  // namespace

NMNavigationSegmentedTitleViewController::NMNavigationSegmentedTitleViewController(QStringList titles, QObject* parent)
    : ViewController(parent), titles_(std::move(titles)) {}

void NMNavigationSegmentedTitleViewController::loadView() {
  auto* view = new QWidget;
  // Three titles give a view of 192 by 44.
  view->resize(kSegmentWidth * segmentCount(), kHeight);
  const QPixmap selectedBackground = Image::imageNamed(QStringLiteral("navigation_title_selected_bg.png"));
  QFont font;
  font.setPixelSize(16);
  font.setBold(true);
  for (int i = 0; i < segmentCount(); ++i) {
    const QRect area(i * kSegmentWidth, 0, kSegmentWidth, kHeight);
    auto* background = new QLabel(view);
    background->setPixmap(selectedBackground);
    background->setAlignment(Qt::AlignCenter);
    background->setGeometry(area);
    background->hide();
    auto* button = new Button(view);
    button->setTitle(titles_.at(i));
    button->setTitleFont(font);
    button->setGeometry(area);
    backgrounds_.push_back(background);
    buttons_.push_back(button);
    pendingTaps_.push_back(std::make_unique<DelayedCall>());
  }
  // Called after the segments exist, so that what a subclass adds is stacked above them.
  addDecorations(view);
  setView(view);
}

void NMNavigationSegmentedTitleViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QPointer<NMNavigationSegmentedTitleViewController> weakSelf(this);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Button* button = buttons_[i];
    button->addTarget(
        ControlEventTouchDown,
        [weakSelf, button, i](Control*) {
          if (!weakSelf) return;
          // The timers are separate per segment. Touching segment 0 and then segment 1 after 100
          // ms cancels nothing: 0 reports at 200 ms and 1 at 300 ms.
          weakSelf->pendingTaps_[i]->start(kSingleTapDelayMs, [weakSelf, button] {
            if (weakSelf) weakSelf->tabButtonTap(button);
          });
        },
        this);
    button->addTarget(
        ControlEventTouchDownRepeat,
        [weakSelf, button, i](Control*) {
          if (!weakSelf) return;
          // Without this the waiting single tap would still report after the double tap.
          weakSelf->pendingTaps_[i]->cancel();
          weakSelf->repeatBtnTapped(button);
        },
        this);
  }
  selectedIndexpath_.observe(this, [weakSelf](const qint64& index) {
    if (weakSelf) weakSelf->showSelection(index);
  });
}

void NMNavigationSegmentedTitleViewController::showSelection(qint64 index) {
  // Returning early leaves the previous highlight in place.
  if (index < 0 || index >= segmentCount()) return;
  for (int i = 0; i < segmentCount(); ++i) {
    buttons_[i]->setTitleColor(i == index ? kSelectedTitleColor : kOtherTitleColor);
    backgrounds_[i]->setVisible(i == index);
  }
}

// The block is taken by value, so an owner may replace its stored block from inside the call. A
// button that is not a segment leaves the selection alone, yet the block still runs with the
// current index.
void NMNavigationSegmentedTitleViewController::report(Button* button, TapActionBlock block) {
  for (int i = 0; i < segmentCount(); ++i) {
    if (buttons_[i] == button) {
      setSelectedIndexpath(i);
      break;
    }
  }
  if (block) block(selectedIndexpath());
}

void NMNavigationSegmentedTitleViewController::tabButtonTap(Button* button) { report(button, singleTapActionBlock_); }

void NMNavigationSegmentedTitleViewController::repeatBtnTapped(Button* button) { report(button, doubleTapActionBlock_); }

Button* NMNavigationSegmentedTitleViewController::segmentButton(int index) {
  // Loading the view fills the vectors; indexing them before that would read past their end.
  view();
  return index >= 0 && index < segmentCount() ? buttons_[index] : nullptr;
}

QLabel* NMNavigationSegmentedTitleViewController::segmentBGImageView(int index) {
  view();
  return index >= 0 && index < segmentCount() ? backgrounds_[index] : nullptr;
}
