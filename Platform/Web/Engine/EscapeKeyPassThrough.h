#pragma once

#include <QObject>

class QWebEngineView;

// Lets an Esc the page leaves alone climb out of the browser to the window, as every other key
// the page has no use for does. The browser hands such a key back to the view's parent, from where
// it climbs to the window (which goes back on Esc); but it takes a key press that carries text as
// typing, and typing never comes back, used or not. A keyboard's Esc carries a control character
// as its text, so once the page had the focus (after a click in it) Esc went nowhere. Installed on
// a browser view, this hands the browser Esc without that text: the page still hears its keydown
// "Escape" and keeps it by preventing the default (a dialog of its own that Esc closes); if it does
// not, the key comes back once and goes on to the window.
class EscapeKeyPassThrough : public QObject {
  Q_OBJECT
 public:
  // Watches the widgets `view` draws the page in, also those it makes later; lives as its child.
  static void install(QWebEngineView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EscapeKeyPassThrough(QWebEngineView* view);
  void watch(QObject* child);

  QWebEngineView* view_;
};
