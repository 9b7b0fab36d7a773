/*
 * Plays one video full screen and shuts it down by one path, whichever way the screen is left.
 * viewDidLoad builds the views, then makes the player through addNotification and moviePlayer(),
 * which escapes the address first. The player's reports turn the spinner on or off, or lead to
 * close(). Closing and disappearing meet in endPlayback, where closing_ is set so that a second
 * ending is skipped.
 */
#include "App/Media/MoviePlayerViewController.h"

#include "App/Shell/AppDelegate.h"
#include "App/Widgets/SimpleToast.h"
#include "Platform/Media/MoviePlayerFactory.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/View.h"

#include <QPainter>
#include <QPen>

const QString MoviePlayerViewController::kLoadFailedText = QStringLiteral("视频加载失败");

namespace {

constexpr int kCloseButtonSide = 44;
constexpr int kCloseButtonInset = 8;

// A white cross on a dark disc, drawn at the device scale so it stays sharp.
QPixmap closeImage() {
  constexpr qreal scale = 2;
  constexpr int side = 30;
  QPixmap image(int(side * scale), int(side * scale));
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 120));
  painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  // With a side of 30 the diagonals run between 9.9 and 20.1 points; the device pixel ratio maps
  // them onto the 60 by 60 pixel image.
  const qreal a = side * 0.33, b = side * 0.67;
  painter.drawLine(QPointF(a, a), QPointF(b, b));
  painter.drawLine(QPointF(a, b), QPointF(b, a));
  return image;
}

void setAppAllowsRotation(bool allow) {
  if (AppDelegate* delegate = AppDelegate::sharedDelegate()) delegate->setAllowRotation(allow);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Unreserved and reserved characters of a URL: they may stand in an address as they are.
bool isAllowedInUrl(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // The percent sign is absent because percentEscapedAddress judges it by the two characters that
  // follow.
  static const QByteArray allowed("-._~:/?#[]@!$&'()*+,;=");
  return allowed.contains(c);
}

}  // namespace

MoviePlayerViewController::MoviePlayerViewController(QObject* parent) : ViewController(parent) {}

MoviePlayerViewController::~MoviePlayerViewController() {
  // A screen that goes without closing (its window went) still gives back portrait only.
  if (allowsRotation_) setAppAllowsRotation(false);
  // The player's handlers point at this screen: silence them before anything else goes.
  if (moviePlayer_) {
    moviePlayer_->setLoadStateHandler(nullptr);
    moviePlayer_->setPlaybackStateHandler(nullptr);
    moviePlayer_->setPlaybackFinishedHandler(nullptr);
  }
}

// Works on UTF-8 bytes, so one character may yield several escapes: é becomes %C3%A9. In "a
// b%20%zz" the space turns into %20, the existing %20 stays, and the last percent, with no hex
// digits after it, turns into %25, giving "a%20b%20%25zz".
QString MoviePlayerViewController::percentEscapedAddress(const QString& address) {
  const QByteArray bytes = address.toUtf8();
  QByteArray escaped;
  escaped.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const bool startsEscape = c == '%' && i + 2 < bytes.size() && isHexDigit(bytes[i + 1]) && isHexDigit(bytes[i + 2]);
    if (isAllowedInUrl(c) || startsEscape) {
      escaped += c;
    } else {
      escaped += '%';
      // Without the uchar cast, bytes from 0x80 up could count as negative and give wrong digits.
      // The padding keeps two digits for small values, such as 09 for a tab.
      escaped += QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    }
  }
  return QString::fromLatin1(escaped);
}

// Repeated calls leave the text as it is, since each percent in it already starts an escape. The
// escaped text is plain ASCII, so toLatin1 loses nothing.
QUrl MoviePlayerViewController::getNetworkUrl() {
  urlStr_ = percentEscapedAddress(urlStr_);
  return QUrl::fromEncoded(urlStr_.toLatin1(), QUrl::StrictMode);
}

MoviePlayer* MoviePlayerViewController::moviePlayer() {
  // Once a player exists, later changes to urlStr_ do not reach it.
  if (moviePlayer_) return moviePlayer_.get();
  const QUrl url = getNetworkUrl();
  if (!url.isValid()) Log::line(QStringLiteral("MoviePlayerViewController: not a usable address: %1").arg(urlStr_));
  moviePlayer_ = MoviePlayerFactory::current().moviePlayerWithContentURL(url);
  placePlayerView();
  return moviePlayer_.get();
}

void MoviePlayerViewController::placePlayerView() {
  QWidget* playerView = moviePlayer_ ? moviePlayer_->view() : nullptr;
  // Waits until the player's view and contentView_ both exist, and leaves a view already in place
  // alone, so either may come first and the call may be repeated.
  if (!playerView || !contentView_ || playerView->parentWidget() == contentView_) return;
  playerView->setParent(contentView_);
  playerView->setGeometry(contentView_->rect());
  View::pinToSuperviewEdges(playerView);
  // setParent hides a widget, so it has to be shown again.
  playerView->show();
}

void MoviePlayerViewController::addNotification() {
  MoviePlayer* player = moviePlayer();
  player->setLoadStateHandler([this](MovieLoadState state) { mediaPlayerLoadStateChange(state); });
  player->setPlaybackStateHandler([this](MoviePlaybackState state) { mediaPlayerPlaybackStateChange(state); });
  player->setPlaybackFinishedHandler(
      [this](MovieFinishReason reason, const QString& error) { mediaPlayerPlaybackFinished(reason, error); });
}

void MoviePlayerViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::black);
  contentView_ = new QWidget(view());
  contentView_->setGeometry(view()->rect());
  View::pinToSuperviewEdges(contentView_);
  closeButton_ = new Button(view());
  closeButton_->setImage(closeImage());
  closeButton_->setGeometry(kCloseButtonInset, DeviceProfile::current().statusBarHeight() + kCloseButtonInset, kCloseButtonSide, kCloseButtonSide);
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { close(); }, this);
  TransitionTouchGate::letThrough(closeButton_);

  activityIndicator_ = new ActivityIndicatorView(ActivityIndicatorViewStyleWhiteLarge, view());
  activityIndicator_->resize(activityIndicator_->sizeHint());
  // contentView_ and the spinner must exist by now: the player's view goes into the first, and the
  // handlers leave the second alone while it is null. The handlers are set before prepareToPlay so
  // that reports made during preparation are heard.
  addNotification();
  placePlayerView();  // the player may have been made before the view
  moviePlayer_->prepareToPlay();
  activityIndicator_->startAnimating();
  moviePlayer_->setScalingMode(MovieScalingModeAspectFit);
  allowsRotation_ = true;
  setAppAllowsRotation(true);
}

void MoviePlayerViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  if (!activityIndicator_) return;
  // Centred on the screen and above the picture, whatever the player added meanwhile.
  activityIndicator_->move(view()->rect().center() - activityIndicator_->rect().center());
  activityIndicator_->raise();
  if (closeButton_) closeButton_->raise();
}

void MoviePlayerViewController::mediaPlayerLoadStateChange(MovieLoadState loadState) {
  if (!activityIndicator_) return;
  // The flags are compared as one whole value, so a combination matches none of the single cases
  // and falls to default.
  switch (unsigned(loadState)) {
    case MovieLoadStateStalled:
      activityIndicator_->startAnimating();
      break;
    case MovieLoadStatePlaythroughOK:
    case MovieLoadStateUnknown:
      activityIndicator_->stopAnimating();
      break;
    default:  // playable, alone or with play-through: as it was
      break;
  }
}

void MoviePlayerViewController::mediaPlayerPlaybackStateChange(MoviePlaybackState playbackState) {
  if (!activityIndicator_) return;
  if (playbackState == MoviePlaybackStateStopped || playbackState == MoviePlaybackStatePlaying) {
    activityIndicator_->stopAnimating();
  } else {
    activityIndicator_->startAnimating();
  }
}

void MoviePlayerViewController::mediaPlayerPlaybackFinished(MovieFinishReason reason, const QString& error) {
  if (activityIndicator_) activityIndicator_->stopAnimating();
  // If stopping the player in endPlayback reports an end, closing_ is already set, so no toast
  // appears.
  if (closing_) return;
  if (reason == MovieFinishReasonPlaybackError) {
    Log::line(QStringLiteral("MoviePlayerViewController: %1 cannot be played: %2").arg(urlStr_, error));
    SimpleToast::showWithText(kLoadFailedText, kLoadFailedToastSeconds);
  }
  close();
}

void MoviePlayerViewController::close() {
  if (closing_) return;
  endPlayback();
  dismissViewControllerAnimated(true);
}

// Callers check closing_ first. It is set before stop() and before the dismissal, so neither a
// finish report nor viewWillDisappear ends playback again. Clearing allowsRotation_ keeps the
// destructor from withdrawing rotation a second time.
void MoviePlayerViewController::endPlayback() {
  closing_ = true;
  allowsRotation_ = false;
  setAppAllowsRotation(false);
  if (moviePlayer_) moviePlayer_->stop();
}

void MoviePlayerViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Leaving some other way (Esc dismisses the top screen) ends the video all the same.
  if (!closing_) endPlayback();
}
