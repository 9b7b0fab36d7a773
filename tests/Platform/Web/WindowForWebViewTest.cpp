#include "Platform/Web/WebView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

const char* const kChildVariable = "WINDOW_FOR_WEB_VIEW_CHILD";
const char* const kChildFilter = "--gtest_filter=WindowForWebView.ChildShowsAWebViewInItsShownWindow";

}  // namespace

// On a real display a shown window keeps its native window when the first web view joins it: Qt
// would otherwise destroy it and make a new one (a flicker, and desktop tools lose the window). The
// offscreen platform has no OpenGL and never recreates, so the check runs as a child of this
// executable on a virtual X display.
TEST(WindowForWebView, KeepsItsNativeWindowWhenTheFirstWebViewJoins) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildVariable, "1");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.remove("QT_WIDGETS_RHI");
  environment.remove("QT_WIDGETS_RHI_BACKEND");
  // The child only probes the native window. On a real display the X platform's D-Bus lookups and
  // the GL driver (loaded without symbols) keep blocks for the process, which leak checking cannot
  // tell from ours; the same code runs leak-checked in the ordinary offscreen tests.
  const QString sanitizer = environment.value("ASAN_OPTIONS");
  environment.insert("ASAN_OPTIONS", sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0") : sanitizer + ":detect_leaks=0");
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(xvfb, {"-a", "-s", "-screen 0 800x1200x24", QCoreApplication::applicationFilePath(), kChildFilter});
  ASSERT_TRUE(child.waitForStarted());
  // Bounded: the child starts an X server and the browser, then exits.
  ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not finish";
  const QString output = QString::fromUtf8(child.readAll());
  if (output.contains("xcb") && output.contains("could not connect to display"))
    GTEST_SKIP() << "no virtual display: " << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("native window kept: yes")) << output.toStdString();
}

TEST(WindowForWebView, ChildShowsAWebViewInItsShownWindow) {
  if (qEnvironmentVariable(kChildVariable) != QLatin1String("1"))
    GTEST_SKIP() << "runs as the child of WindowForWebView.KeepsItsNativeWindowWhenTheFirstWebViewJoins";
  QWidget window;
  window.resize(320, 480);
  window.show();
  QCoreApplication::processEvents();
  const WId before = window.winId();
  WebView* web = WebView::create(&window);
  web->setGeometry(0, 40, 320, 440);
  web->show();
  // The browser's own widget joins the window's tree once its page exists: wait for a page to load
  // (bounded; event-driven like the other browser tests).
  bool loaded = false;
  QObject::connect(web, &WebView::loadFinished, &window, [&loaded](bool) { loaded = true; });
  web->loadRequest(QUrl(QStringLiteral("data:text/html,<p>web</p>")));
  QEventLoop loop;
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(web, &WebView::loadFinished, &loop, &QEventLoop::quit);
  bound.start(60000);
  if (!loaded) loop.exec();
  ASSERT_TRUE(loaded) << "the browser never brought the page";
  const bool kept = window.winId() == before;
  std::printf("native window kept: %s\n", kept ? "yes" : "no");
  std::fflush(stdout);
  EXPECT_TRUE(kept);
  delete web;
}
