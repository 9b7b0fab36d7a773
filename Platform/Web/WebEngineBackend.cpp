#include "Platform/Web/WebEngineBackend.h"

#include "Platform/Runtime/BackendLibrary.h"

WebView* WebEngineBackend::createView(QWidget* parent) {
  static const CreateViewFunction create =
      reinterpret_cast<CreateViewFunction>(BackendLibrary::require(QString::fromLatin1(kLibrary), kCreateView));
  return create(parent);
}
