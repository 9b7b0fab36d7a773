// What libPlatformWebEngine.so offers the app (Platform/Web/WebEngineBackend.h).

#include "Platform/Web/Engine/WebEngineView.h"
#include "Platform/Web/WebEngineBackend.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT WebView* starfanCreateWebEngineView(QWidget* parent) { return new WebEngineView(parent); }

// The name the app looks for is this function's.
static_assert(std::is_same_v<decltype(&starfanCreateWebEngineView), WebEngineBackend::CreateViewFunction>);
