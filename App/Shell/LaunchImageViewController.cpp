/*
 * Covers the start-up with a picture and takes it away by a fade. viewDidLoad() subscribes to the
 * player, then viewDidAppear() picks a greeting from the hour and either plays it or dismisses at
 * once. The player's stop, the safety timeout and a direct call all meet in dismissLaunch(), whose
 * flags let a single fade run.
 */
#include "App/Shell/LaunchImageViewController.h"

#include "App/Media/PlayerController.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

// Compares two-digit text, so "8" matches nothing, while "08" covers the whole hour from 08:00 to
// 08:59.
QString LaunchImageViewController::greetingForHour(const QString& hour) {
  if (hour == QLatin1String("08")) return QStringLiteral("morning_go_7");
  if (hour == QLatin1String("12")) return QStringLiteral("have_lunch_8");
  if (hour == QLatin1String("22")) return QStringLiteral("sleep_9");
  return QString();
}

namespace {
const QString kImageName = QStringLiteral("LaunchImage.png");
const QString kResourceSounds = QStringLiteral(":/Sounds");
// Shared by the whole process; it is defined after kResourceSounds because it is initialised from
// it.
QString g_soundsFolder = kResourceSounds;
}  // namespace

QString LaunchImageViewController::soundsFolder() { return g_soundsFolder; }
void LaunchImageViewController::setSoundsFolder(const QString& folder) {
  // An empty folder restores the resource folder.
  g_soundsFolder = folder.isEmpty() ? kResourceSounds : folder;
}

void LaunchImageViewController::readImageAhead() { Image::readAhead(kImageName); }

// With the default folder, "sleep_9" gives the path ":/Sounds/sleep_9.mp3" and the URL
// "qrc:/Sounds/sleep_9.mp3".
QUrl LaunchImageViewController::greetingUrl(const QString& name) {
  const QString path = QStringLiteral("%1/%2.mp3").arg(g_soundsFolder, name);
  if (name.isEmpty() || !QFile::exists(path)) return QUrl();
  // The player takes resources as qrc: URLs and other files as file URLs.
  if (path.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + path);
  return QUrl::fromLocalFile(path);
}

PlayerController& LaunchImageViewController::player() const {
  return player_ ? *player_ : PlayerController::sharedInstance();
}

void LaunchImageViewController::loadView() {
  auto* image = new ImageView;
  image->setImage(Image::imageNamed(kImageName));
  image->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(image, QColor(0x52, 0xBF, 0xFF));
  contentImageView_ = image;
  setView(image);
}

void LaunchImageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QPointer<LaunchImageViewController> self(this);
  // Subscribed before viewDidAppear() starts the greeting, so even a stop reported at once is
  // heard.
  player().observePlayerStatus(this, [self](PlayerStatusEnum status) {
    if (self && status == PlayerStatusEnumStopped) self->dismissLaunch();
  });
}

void LaunchImageViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // "HH" gives a zero-padded 24-hour text, the form greetingForHour() compares with. The time
  // comes from the scheduler's clock.
  const QString hour = Scheduler::current().now().toLocalTime().toString(QStringLiteral("HH"));
  const QString name = greetingForHour(hour);
  if (name.isEmpty()) {
    dismissLaunch();
    return;
  }
  const QUrl url = greetingUrl(name);
  if (url.isEmpty()) {
    // Nothing would ever stop a greeting that cannot start.
    Log::line(QStringLiteral("Launch greeting %1 is missing; the launch image fades at once").arg(name));
    dismissLaunch();
    return;
  }
  QPointer<LaunchImageViewController> self(this);
  // Started before playback, so a stop reported from inside loadAndPlayWithUrl() finds the timeout
  // already running and cancels it.
  safetyTimeout_.start(kSafetyTimeoutMs, [self] {
    if (self) self->dismissLaunch();
  });
  player().loadAndPlayWithUrl(url, name);
}

void LaunchImageViewController::dismissLaunch() {
  // fading_ is never cleared, so later calls return here. A call before the view is loaded returns
  // without setting it, which leaves a later dismissal possible.
  if (fading_ || dismissed_ || !isViewLoaded()) return;
  fading_ = true;
  safetyTimeout_.cancel();
  QPointer<LaunchImageViewController> self(this);
  QPointer<QWidget> overlay(view());
  Animation::animate(kFadeDuration, {Tween::alpha(overlay, 0.0)}, [self, overlay](bool) {
    // The controller and its view may go separately during the fade, so each is checked alone;
    // isDismissed() turns true here, not when the fade starts.
    if (overlay) View::removeFromSuperview(overlay);
    if (self) self->dismissed_ = true;
  });
}
