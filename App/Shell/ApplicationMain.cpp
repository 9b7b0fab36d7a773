#include "App/Shell/ApplicationMain.h"

#include "App/Shell/AppDelegate.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "CoreLib/Services/Startup/CommandLineOptions.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/WebEngineSetup.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {
// The screenshot waits for the launch image to be gone (a greeting may keep it for a while), then
// this long for the screens to settle.
constexpr qint64 kScreenshotSettleMs = 1000;
constexpr qint64 kLaunchImagePollMs = 100;

// Whether the launch image is still over the window.
bool launchImageShown(const Window& window) {
  auto* navigation = qobject_cast<NavigationController*>(window.rootViewController());
  if (!navigation || navigation->viewControllers().isEmpty()) return false;
  auto* root = qobject_cast<LaunchScreenController*>(navigation->viewControllers().first());
  LaunchImageViewController* launch = root ? root->launchImageViewController() : nullptr;
  return launch && !launch->isDismissed();
}

// Runs `work` once the launch image is gone and the screens had time to settle.
void afterLaunchImage(Window& window, std::function<void()> work) {
  if (launchImageShown(window)) {
    Scheduler::current().schedule(kLaunchImagePollMs,
                                  [&window, work = std::move(work)]() mutable { afterLaunchImage(window, std::move(work)); });
    return;
  }
  Scheduler::current().schedule(kScreenshotSettleMs, std::move(work));
}

}  // namespace

int ApplicationMain(int argc, char** argv) {
  // Decoding the full-screen launch picture is the largest single piece of the first screen's
  // work, and the bars' backgrounds come next; a worker does it while the application object and
  // the screens are made.
  LaunchScreenController::readPicturesAhead();
  // A dense screen (1.5 device pixels a point or more) draws at scale 2, as the phone does: @2x
  // pictures land pixel for pixel and a half-point hairline is one device pixel, not a blur.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  // Voice clips play on Qt Multimedia's gstreamer back end (MP3 through gstreamer's good plugins);
  // the ffmpeg one crashes on this system. Set before the application object, whatever the caller had.
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  WebEngineSetup::prepareBeforeApplication();
  QApplication app(argc, argv);
  WebEngineSetup::prepareWindowsForWebViews();
  QApplication::setOrganizationName(QStringLiteral("brimvale"));
  QApplication::setApplicationName(QStringLiteral("starfan"));
  Font::installApplicationFont();

  const CommandLineOptions options = CommandLineOptions::parse(QApplication::arguments());
  if (options.isHelpRequested()) {
    std::fputs(qPrintable(options.helpText()), stdout);
    return 0;
  }
  if (!options.isValid()) {
    std::fprintf(stderr, "%s\n", qPrintable(options.errorText()));
    return 2;
  }
  if (!options.serverBaseUrl().isNull()) setServerBaseUrl(options.serverBaseUrl());
  if (!options.weiboApiBaseUrl().isNull()) SinaWeiboApiClient::setApiBaseUrl(options.weiboApiBaseUrl());
  Log::line(QStringLiteral("server: %1").arg(ServerBaseUrl()));

  ViewController::setRules(&NavigationRules::shared());
  MainStoryboard::registerScreens();
  KeyboardObserver::install();
  KeyboardManager::install();

  AppDelegate delegate;
  Window window;
  window.setWindowTitle(QStringLiteral("starfan"));
  delegate.setWindow(&window);
  delegate.applicationDidFinishLaunchingWithOptions({});
  window.makeKeyAndVisible();
  window.setRootViewController(Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateInitialViewController());

  const QStringList urls = options.openUrls();
  MainQueue::async([&delegate, urls] {
    for (const QString& url : urls) {
      const bool taken = delegate.applicationOpenURL(QUrl(url), QString(), QVariant());
      Log::line(QStringLiteral("open URL %1: %2").arg(url, taken ? QStringLiteral("taken") : QStringLiteral("not taken")));
    }
  });

  if (!options.screenshotPath().isNull()) {
    const QString path = options.screenshotPath();
    afterLaunchImage(window, [&window, &app, path] {
      // At the phone's scale of 2 whatever the display, as a dense screen shows it.
      QImage picture(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(2);
      picture.fill(Qt::transparent);
      window.render(&picture);
      const bool saved = picture.save(path, "PNG");
      Log::line(saved ? QStringLiteral("screenshot saved to %1").arg(path)
                      : QStringLiteral("screenshot could not be saved to %1").arg(path));
      app.exit(saved ? 0 : 1);
    });
  }

  const int status = app.exec();
  return status;
}
