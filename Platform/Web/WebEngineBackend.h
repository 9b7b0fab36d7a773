#pragma once

class QWidget;
class ContentWebView;
class WebView;

// The browser-backed web view (Platform/Web/Engine, on Qt WebEngine) is the shared library
// libPlatformWebEngine.so, loaded when the first web view is made (BackendLibrary), so that the
// client's start never loads Chromium.
namespace WebEngineBackend {

inline constexpr const char* kLibrary = "PlatformWebEngine";
using CreateViewFunction = WebView* (*)(QWidget* parent);
inline constexpr const char* kCreateView = "starfanCreateWebEngineView";

using CreateContentViewFunction = ContentWebView* (*)(QWidget* parent);
inline constexpr const char* kCreateContentView = "starfanCreateContentWebEngineView";

// A new browser-backed view, loading the library first when it is not yet.
WebView* createView(QWidget* parent);
// A new browser-backed view for HTML content inside a cell, likewise.
ContentWebView* createContentView(QWidget* parent);

}  // namespace WebEngineBackend
