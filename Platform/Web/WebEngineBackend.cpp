/*
 * Finds the browser library's two creating functions by name and calls them.
 */
#include "Platform/Web/WebEngineBackend.h"

#include "Platform/Runtime/BackendLibrary.h"

WebView* WebEngineBackend::createView(QWidget* parent) {
  // Static, so the lookup is done once; the library's static_asserts hold its functions to this
  // type.
  static const CreateViewFunction create =
      reinterpret_cast<CreateViewFunction>(BackendLibrary::require(QString::fromLatin1(kLibrary), kCreateView));
  return create(parent);
}

ContentWebView* WebEngineBackend::createContentView(QWidget* parent) {
  static const CreateContentViewFunction create = reinterpret_cast<CreateContentViewFunction>(
      BackendLibrary::require(QString::fromLatin1(kLibrary), kCreateContentView));
  return create(parent);
}
