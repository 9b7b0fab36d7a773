#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("brimvale");
  QApplication::setApplicationName("starfan");
  QLabel label("starfan");
  label.resize(375, 667);
  label.show();
  return app.exec();
}
