// What libPlatformWebEngine.so offers the app (Platform/Web/WebEngineBackend.h).

#include "Platform/Web/Engine/ContentWebEngineView.h"
#include "Platform/Web/Engine/WebEngineView.h"
#include "Platform/Web/WebEngineBackend.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT WebView* starfanCreateWebEngineView(QWidget* parent) { return new WebEngineView(parent); }

extern "C" Q_DECL_EXPORT ContentWebView* starfanCreateContentWebEngineView(QWidget* parent) {
  return new ContentWebEngineView(parent);
}

// The names the app looks for are these functions'.
static_assert(std::is_same_v<decltype(&starfanCreateWebEngineView), WebEngineBackend::CreateViewFunction>);
static_assert(std::is_same_v<decltype(&starfanCreateContentWebEngineView), WebEngineBackend::CreateContentViewFunction>);
