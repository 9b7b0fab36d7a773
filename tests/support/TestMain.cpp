// One main for every test executable: a Qt application on the offscreen platform drawing at device
// scale 2 (as the phone does, so screenshots show @2x pictures and hairlines as they are), a pinned
// time zone and locale, and every app folder (XDG data, cache, config) inside a fresh temporary directory.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#ifdef TEST_MAIN_INSTALLS_APP_FONT
#include "Platform/UI/Font.h"
#include "Platform/Web/WebEngineSetup.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  // Qt Multimedia reads its back end once, when the first player is made: gstreamer, as the app uses.
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  qputenv("LANG", "C.UTF-8");
  qputenv("LC_ALL", "C.UTF-8");

  QTemporaryDir root;
  if (!root.isValid()) return 2;
  const QString base = root.path();
  qputenv("TEST_ROOT_FOLDER", base.toUtf8());
  qputenv("HOME", base.toUtf8());
  qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
  qputenv("XDG_CACHE_HOME", (base + "/cache").toUtf8());
  qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
  qputenv("XDG_PICTURES_DIR", (base + "/pictures").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (base + "/runtime").toUtf8());
  QDir().mkpath(base + "/runtime");
  QFile::setPermissions(base + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

#ifdef TEST_MAIN_INSTALLS_APP_FONT
  // Only the tests that make a web view start the browser; this just lets them.
  WebEngineSetup::prepareBeforeApplication();
#endif
  QApplication app(argc, argv);
#ifdef TEST_MAIN_INSTALLS_APP_FONT
  // Nothing on the offscreen platform; a child test on a real display gets the client's windows.
  WebEngineSetup::prepareWindowsForWebViews();
#endif
  QApplication::setOrganizationName("brimvale");
  QApplication::setApplicationName("starfan");
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
#ifdef TEST_MAIN_INSTALLS_APP_FONT
  // Widgets are measured and drawn with the app's own font, as after start-up.
  Font::installApplicationFont();
#endif

  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
