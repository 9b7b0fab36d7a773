#include <QApplication>
#include <QLabel>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("brimvale");
  QApplication::setApplicationName("starfan");
  setServerBaseUrlFromArguments(QApplication::arguments());
  QLabel label("starfan");
  label.resize(375, 667);
  label.show();
  return app.exec();
}
