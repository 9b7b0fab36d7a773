// The cold-start benchmark's baseline: a bare Qt Widgets program that opens one window of the
// phone's size with one label, and reports when that label's first frame is out (nothing lies over
// it: the frame a person sees) and its memory then and once it has settled as the client's has.
//   ColdStartBareWindow REPORT WIDTH HEIGHT

#include "bench/coldstart/FirstFrameProbe.h"
#include "bench/support/BarePhoneWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  BarePhoneWindow::roundScaleAsTheClient();
  int appArgc = 1;
  QApplication app(appArgc, argv);
  BarePhoneWindow bare(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  QLabel* label = bare.label();
  auto* probe = new ColdStartProbe::Probe(QString::fromLocal8Bit(argv[1]));
  probe->waitFor([label](QWidget* w) { return w == label; },
                 [probe] {
                   probe->note("first_frame_ns", probe->frameNs());
                   probe->note("rss_kb", probe->frameResidentKilobytes());
                   // Nothing is left for it to do: settled once it is quiet, as the client.
                   probe->whenSettled([] { return true; }, [probe] {
                     probe->note("settled_rss_kb", ColdStartProbe::residentKilobytes());
                     probe->finish();
                   });
                 });
  app.installEventFilter(probe);
  bare.window().show();
  return app.exec();
}
