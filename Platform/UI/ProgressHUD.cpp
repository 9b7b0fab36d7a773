#include "Platform/UI/ProgressHUD.h"

#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/FilledShape.h"
#include "Platform/UI/View.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include <algorithm>

namespace {
constexpr int kMargin = 20;
constexpr int kSpinnerSize = 37;
constexpr int kSpacing = 8;
constexpr qint64 kSpinnerStepMs = 80;
constexpr qreal kBezelRadius = 10;
const QColor kBezelColor(0, 0, 0, 204);

// The spinner's twelve bars at one step, around the middle of a kSpinnerSize square. Antialiased
// rounded bars cost many times what the rest of the HUD does, so each step is drawn once per scale
// and kept: a spinning or fading HUD (a screen's loading overlay) copies it.
QPixmap spinnerPicture(int step, qreal scale) {
  const QString key = QStringLiteral("ProgressHUD.spinner.%1.%2").arg(step).arg(scale);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = QPixmap(QSize(kSpinnerSize, kSpinnerSize) * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.translate(kSpinnerSize / 2.0, kSpinnerSize / 2.0);
  for (int i = 0; i < 12; ++i) {
    const int age = (step - i + 12) % 12;
    painter.setBrush(QColor(255, 255, 255, 255 - age * 18));
    painter.drawRoundedRect(QRectF(-1.5, -kSpinnerSize / 2.0, 3, 10), 1.5, 1.5);
    painter.rotate(30.0);
  }
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

// The messages waiting for their turn, of every window, in the order they came. Messages are shown
// on the main thread only, so the list needs no lock.
QList<QPointer<ProgressHUD>>& waitingMessages() {
  static QList<QPointer<ProgressHUD>> waiting;
  return waiting;
}
}  // namespace

ProgressHUD::ProgressHUD(QWidget* view) : QWidget(view) {
  setGeometry(view->rect());
  View::pinToSuperviewEdges(this);
  QWidget::hide();
}

// A message in sight that goes with its view (a page destroyed under its warning) gives its window's
// turn to the next one once the destruction is over.
ProgressHUD::~ProgressHUD() {
  if (turn_ != MessageTurn::InSight) return;
  MainQueue::async([window = turnWindow_] { giveTurnToNextIn(window.data()); });
}

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* view, bool animated) {
  auto* hud = new ProgressHUD(view);
  hud->show(animated);
  return hud;
}

bool ProgressHUD::isHoldingScreenIn(const QWidget* view) {
  if (!view) return false;
  const QList<ProgressHUD*> huds = view->findChildren<ProgressHUD*>();
  return std::any_of(huds.begin(), huds.end(), [](const ProgressHUD* hud) { return hud->holdsScreen_ && hud->showing_; });
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  if (custom_) custom_->setVisible(mode == ProgressHUDModeCustomView);
  applyTouchPassing();
  update();
}

void ProgressHUD::setHoldsScreen(bool holds) {
  holdsScreen_ = holds;
  applyTouchPassing();
}

// A toast or a mark that hides itself lies over the screen (a toast over the whole window) for
// seconds and asks nothing: a tap meant for the screen must reach it. Every other HUD (a spinner over
// work the screen waits for, a mark that waits to be hidden, a HUD that holds its screen) takes the
// touches. A HUD is shown first and told what it is then, so each change decides again.
void ProgressHUD::applyTouchPassing() { setAttribute(Qt::WA_TransparentForMouseEvents, letsTouchesThrough()); }

void ProgressHUD::setLabelText(const QString& text) {
  label_ = text;
  update();
}

void ProgressHUD::setDetailsLabelText(const QString& text) {
  details_ = text;
  update();
}

void ProgressHUD::setCustomView(QWidget* view) {
  custom_ = view;
  if (view) {
    view->setParent(this);
    view->setVisible(mode_ == ProgressHUDModeCustomView);
  }
  update();
}

QFont ProgressHUD::labelFont() const {
  QFont f = font();
  f.setPixelSize(16);
  f.setBold(true);
  return f;
}

QFont ProgressHUD::detailsFont() const {
  QFont f = font();
  f.setPixelSize(12);
  f.setBold(true);
  return f;
}

QRectF ProgressHUD::textRect(const QString& text, const QFont& font, int maxWidth) const {
  if (text.isEmpty()) return {};
  return QFontMetricsF(font).boundingRect(QRectF(0, 0, maxWidth, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text);
}

QRect ProgressHUD::bezelRect() const {
  const int maxText = width() - 4 * kMargin;
  const QRectF label = textRect(label_, labelFont(), maxText);
  const QRectF details = textRect(details_, detailsFont(), maxText);
  QSizeF indicator;
  if (mode_ == ProgressHUDModeIndeterminate) indicator = QSizeF(kSpinnerSize, kSpinnerSize);
  if (mode_ == ProgressHUDModeCustomView && custom_) indicator = custom_->size();
  qreal w = std::max({indicator.width(), label.width(), details.width()});
  qreal h = indicator.height();
  for (const QRectF& part : {label, details})
    if (!part.isEmpty()) h += (h > 0 ? kSpacing : 0) + part.height();
  w += 2 * kMargin;
  h += 2 * kMargin;
  if (mode_ != ProgressHUDModeText) w = qMax(w, h);  // square-ish around a spinner
  return QRect(qRound((width() - w) / 2), qRound((height() - h) / 2), qCeil(w), qCeil(h));
}

// The HUD draws only its bezel: a fade step or a spinner step repaints that and not the view it
// covers (a full-screen HUD over an opaque sheet would otherwise repaint the whole sheet each step).
void ProgressHUD::setOpacity(qreal opacity) {
  opacity_ = opacity;
  update(bezelRect());
}

void ProgressHUD::show(bool animated) {
  delayedHide_.cancel();
  hidesItself_ = false;
  if (turn_ == MessageTurn::Waiting) {
    waitingMessages().removeAll(this);
    turn_ = MessageTurn::None;
  }
  // Showing already (or fading in): nothing starts over, nothing is drawn again.
  if (showing_ && isVisible()) {
    applyTouchPassing();
    raise();
    return;
  }
  appear(animated);
}

void ProgressHUD::appear(bool animated) {
  showsAnimated_ = animated;
  showing_ = true;
  applyTouchPassing();
  raise();
  QWidget::show();
  spin();
  fade_.cancel();
  if (!animated) {
    setOpacity(1);
    return;
  }
  fade_ = Animation::animate(kFadeDuration, {Tween::number(this, [this] { return opacity_; }, 1.0, [this](qreal v) { setOpacity(v); })});
}

void ProgressHUD::hide(bool animated, double afterDelaySeconds) {
  hidesItself_ = true;
  hidesAnimated_ = animated;
  hideDelayMs_ = qRound64(afterDelaySeconds * 1000.0);
  applyTouchPassing();
  // A waiting message's time starts when its turn comes.
  if (turn_ == MessageTurn::Waiting) return;
  if (turn_ == MessageTurn::None && showing_ && onlyInforms() && !takeTurn()) return;
  startTimedHide();
}

void ProgressHUD::startTimedHide() {
  QPointer<ProgressHUD> self(this);
  delayedHide_.start(hideDelayMs_, [self, animated = hidesAnimated_] {
    if (self) self->hide(animated);
  });
}

void ProgressHUD::hide(bool animated) {
  delayedHide_.cancel();
  if (turn_ == MessageTurn::Waiting) {
    // Never in sight: nothing to fade.
    waitingMessages().removeAll(this);
    turn_ = MessageTurn::None;
    finishHiding();
    return;
  }
  if (!showing_) return;
  showing_ = false;
  applyTouchPassing();
  fade_.cancel();
  if (!animated) {
    finishHiding();
    return;
  }
  QPointer<ProgressHUD> self(this);
  fade_ = Animation::animate(
      kFadeDuration, {Tween::number(this, [this] { return opacity_; }, 0.0, [this](qreal v) { setOpacity(v); })},
      [self](bool finished) {
        if (self && finished) self->finishHiding();
      });
}

bool ProgressHUD::takeTurn() {
  QWidget* inWindow = window();
  turnWindow_ = inWindow;
  ProgressHUD* sameKey = messageWithSameKey(inWindow);
  if (sameKey && sameKey->turn_ == MessageTurn::Waiting) {
    QList<QPointer<ProgressHUD>>& waiting = waitingMessages();
    waiting[waiting.indexOf(sameKey)] = this;
    turn_ = MessageTurn::Waiting;
    waitOutOfSight();
    sameKey->turn_ = MessageTurn::None;
    sameKey->leaveAtOnce();
    return false;
  }
  if (!sameKey && messageInSight(inWindow)) {
    waitingMessages().append(this);
    turn_ = MessageTurn::Waiting;
    waitOutOfSight();
    return false;
  }
  // In sight before the older one goes, so that its going passes the turn to nobody else.
  turn_ = MessageTurn::InSight;
  if (sameKey) sameKey->leaveAtOnce();
  return true;
}

void ProgressHUD::waitOutOfSight() {
  showing_ = false;
  fade_.cancel();
  spinner_.cancel();
  setOpacity(0);
  QWidget::hide();
}

bool ProgressHUD::hasItsViewShownIn(const QWidget* inWindow) const {
  const QWidget* view = parentWidget();
  if (!view || window() != inWindow) return false;
  return view == inWindow || view->isVisibleTo(inWindow);
}

ProgressHUD* ProgressHUD::messageInSight(QWidget* inWindow) {
  if (!inWindow) return nullptr;
  for (ProgressHUD* hud : inWindow->findChildren<ProgressHUD*>())
    if (hud->turn_ == MessageTurn::InSight) return hud;
  return nullptr;
}

ProgressHUD* ProgressHUD::messageWithSameKey(QWidget* inWindow) const {
  if (messageKey_.isEmpty()) return nullptr;
  const auto sameKey = [this, inWindow](const ProgressHUD* other) {
    return other && other != this && other->turn_ != MessageTurn::None && other->turnWindow_ == inWindow &&
           other->messageKey_ == messageKey_;
  };
  if (ProgressHUD* inSight = messageInSight(inWindow); sameKey(inSight)) return inSight;
  for (const QPointer<ProgressHUD>& waiting : waitingMessages())
    if (sameKey(waiting.data())) return waiting.data();
  return nullptr;
}

void ProgressHUD::giveTurnToNextIn(QWidget* inWindow) {
  QList<QPointer<ProgressHUD>>& waiting = waitingMessages();
  waiting.removeAll(nullptr);
  while (!messageInSight(inWindow)) {
    // The waiting ones of a window that has gone (a message moved out of it before) go unseen too.
    const auto next = std::find_if(waiting.begin(), waiting.end(), [inWindow](const QPointer<ProgressHUD>& hud) {
      return hud && (hud->turnWindow_ == inWindow || !hud->turnWindow_);
    });
    if (next == waiting.end()) return;
    ProgressHUD* message = next->data();
    waiting.erase(next);
    message->turn_ = MessageTurn::None;
    if (!message->hasItsViewShownIn(inWindow)) {
      message->finishHiding();
      continue;
    }
    message->turn_ = MessageTurn::InSight;
    message->appear(message->showsAnimated_);
    message->startTimedHide();
  }
}

void ProgressHUD::leaveAtOnce() {
  delayedHide_.cancel();
  fade_.cancel();
  showing_ = false;
  finishHiding();
}

void ProgressHUD::finishHiding() {
  setOpacity(0);
  QWidget::hide();
  spinner_.cancel();
  const bool hadTheTurn = turn_ == MessageTurn::InSight;
  turn_ = MessageTurn::None;
  const QPointer<QWidget> turnWindow = turnWindow_;
  auto completion = completion_;
  if (removeOnHide_) {
    setParent(nullptr);
    QPointer<ProgressHUD> self(this);
    MainQueue::async([self] { delete self.data(); });
  }
  // The next message's turn comes before the completion, which may bring a message of its own.
  if (hadTheTurn) giveTurnToNextIn(turnWindow.data());
  if (completion) completion();
}

void ProgressHUD::spin() {
  if (!showing_ || mode_ != ProgressHUDModeIndeterminate) return;
  spinnerStep_ = (spinnerStep_ + 1) % 12;
  update(bezelRect());
  spinner_.start(kSpinnerStepMs, [this] { spin(); });
}

void ProgressHUD::paintEvent(QPaintEvent*) {
  if (opacity_ <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  // The same rounded bezel on every frame of a fade or a spin: rasterised once, then copied.
  const QRect bezel = bezelRect();
  QPainterPath outline;
  outline.addRoundedRect(QRectF(QPointF(0, 0), bezel.size()), kBezelRadius, kBezelRadius);
  painter.drawImage(bezel.topLeft(), FilledShape::picture(outline, kBezelColor, bezel.size(), devicePixelRatioF()));

  qreal y = bezel.top() + kMargin;
  if (mode_ == ProgressHUDModeIndeterminate) {
    // Centred on the bezel's middle pixel column.
    const qreal left = bezel.center().x() + 0.5 - kSpinnerSize / 2.0;
    painter.drawPixmap(QPointF(left, y), spinnerPicture(spinnerStep_, devicePixelRatioF()));
    y += kSpinnerSize + kSpacing;
  } else if (mode_ == ProgressHUDModeCustomView && custom_) {
    custom_->move(bezel.center().x() - custom_->width() / 2, qRound(y));
    y += custom_->height() + kSpacing;
  }
  painter.setPen(Qt::white);
  const int maxText = width() - 4 * kMargin;
  for (auto [text, font] : {std::pair{label_, labelFont()}, std::pair{details_, detailsFont()}}) {
    if (text.isEmpty()) continue;
    const QRectF box = textRect(text, font, maxText);
    painter.setFont(font);
    painter.drawText(QRectF(bezel.left() + (bezel.width() - box.width()) / 2.0, y, box.width(), box.height()),
                     Qt::TextWordWrap | Qt::AlignHCenter, text);
    y += box.height() + kSpacing;
  }
}
