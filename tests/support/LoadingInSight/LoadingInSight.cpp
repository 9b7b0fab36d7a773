/*
 * Decides whether the client has come to rest by the loading signs in the window, and runs it
 * until it has. Each round of the settle loop takes a turn, lets held answers go, calls the test's
 * hook and only then looks, so the look sees what those steps caused. The first sign found is
 * named, and that text is also the answer on a timeout.
 */
#include "support/LoadingInSight/LoadingInSight.h"

#include "App/Widgets/PreloadViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/StatusBarView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "SampleServer/SampleServer.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>

QString loadingInSight(Window& window) {
  const auto className = [](QObject* object) { return QString::fromLatin1(object ? object->metaObject()->className() : "nothing"); };
  // Either may be null, and both may be the same controller, which only repeats the search.
  for (ViewController* top : {window.rootViewController(), window.topMostViewController()}) {
    if (!top) continue;
    for (PreloadViewController* overlay : top->findChildren<PreloadViewController*>())
      if (overlay->isViewLoaded() && overlay->view()->isVisible() && overlay->type() == PreloadTypeEnumLoading)
        return QStringLiteral("the overlay of %1 loads").arg(className(overlay->parent()));
  }
  for (auto* spinner : window.findChildren<ActivityIndicatorView*>())
    if (spinner->isVisible() && spinner->isAnimating()) return QStringLiteral("a spinner in %1").arg(className(spinner->parent()));
  for (auto* hud : window.findChildren<ProgressHUD*>())
    if (hud->isVisible() && hud->isShowing() && hud->mode() != ProgressHUDModeText) return QStringLiteral("a HUD in %1").arg(className(hud->parent()));
  for (auto* header : window.findChildren<RefreshHeader*>())
    if (header->isVisible() && header->isRefreshing()) return QStringLiteral("a refresh header in %1").arg(className(header->parent()));
  for (auto* footer : window.findChildren<LoadMoreFooter*>())
    if (footer->isVisible() && footer->isRefreshing()) return QStringLiteral("a load-more footer in %1").arg(className(footer->parent()));
  // A screen out of sight (another tab) loads too: the strip shows while any transfer runs.
  if (StatusBarView* strip = window.statusBar(); strip && strip->isVisible() && strip->isShowingNetworkActivity())
    return QStringLiteral("the status strip's network activity");
  return {};
}

void releaseLateAnswers(ScreenFixture& screen, SampleServer& server) {
  const std::vector<int> held = server.heldLateAnswers();
  if (held.empty()) return;
  // One jump by the longest delay covers them all: with 200 and 900 held, the clock moves 900
  // before the server lets go.
  screen.advance(*std::max_element(held.begin(), held.end()));
  server.releaseLateAnswers();
}

QString settleUntilNothingLoads(ScreenFixture& screen, SampleServer& server, qint64 minMs, int wallTimeoutMs,
                                const std::function<void()>& eachTurn) {
  const QDeadlineTimer deadline(wallTimeoutMs);
  QElapsedTimer step;
  step.start();
  qint64 moved = 0;
  for (;;) {
    moved += screen.waitTurn(step);
    releaseLateAnswers(screen, server);
    if (eachTurn) eachTurn();
    const QString loading = loadingInSight(screen.window());
    if (loading.isEmpty()) {
      if (moved >= minMs) return {};
      // Capped by what is left: with 600 asked and 580 moved, the clock goes 20 further. The loop
      // then looks again before it answers, as this step may have started a load.
      const qint64 ahead = std::min(ScreenFixture::kLongestTurnMs, minMs - moved);
      screen.advance(ahead);
      moved += ahead;
    }
    // Checked after the look, so at least one turn runs even with a timeout of 0.
    if (deadline.hasExpired()) return loading;
  }
}
