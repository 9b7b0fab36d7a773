// The idle benchmark's baseline: the bare Qt Widgets window of the cold-start benchmark (one window
// of the phone's size with one label, nothing else linked), with the idle probe. It settles as the
// client does, shown and then left kQuietMs, and opens the window.
//   IdleBareWindow REPORT WIDTH HEIGHT

#include "bench/idle/IdleWindowProbe.h"
#include "bench/support/BarePhoneWindow.h"

#include <QApplication>
#include <QTimer>

namespace {
constexpr int kQuietMs = 2000;
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  BarePhoneWindow::roundScaleAsTheClient();
  int appArgc = 1;
  QApplication app(appArgc, argv);
  BarePhoneWindow bare(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  IdleProbe::Window window(QString::fromLocal8Bit(argv[1]));
  bare.window().show();
  QTimer::singleShot(kQuietMs, &window, [&window] { window.begin(); });
  return app.exec();
}
