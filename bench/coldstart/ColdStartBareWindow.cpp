// The cold-start benchmark's baseline: a bare Qt Widgets program that opens one window of the
// phone's size with one label, and reports when that label's first frame is out.
//   ColdStartBareWindow REPORT WIDTH HEIGHT

#include "bench/coldstart/FirstFrameProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  // Rounded as the client rounds a dense screen's scale.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  int appArgc = 1;
  QApplication app(appArgc, argv);
  QWidget window;
  window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  auto* label = new QLabel(QStringLiteral("Hello"), &window);
  label->move(20, 40);
  auto* probe = new ColdStartProbe::Probe(QString::fromLocal8Bit(argv[1]));
  probe->waitFor([label](QWidget* w) { return w == label; },
                 [probe] {
                   probe->note("first_frame_ns", probe->frameNs());
                   probe->note("rss_kb", probe->frameResidentKilobytes());
                   probe->finish();
                 });
  app.installEventFilter(probe);
  window.show();
  return app.exec();
}
