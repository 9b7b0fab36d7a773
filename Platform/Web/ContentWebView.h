#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

// A web view that shows a piece of content the app was given as HTML text (a news body inside a
// table cell), not a page of its own: it loads the text against a base address, tells when a load
// starts and ends, runs a script and hands back its answer (the page's height), and stops a load.
//
// What it shows came from outside, so it is kept apart from the app: the page reads no local
// files (a base address is http or https, anything else loads without one), reaches no bridge of
// the app (no script channel, its own private profile, and a navigation leaves only for web
// addresses), and shares no cookies or storage with the app's web pages. `ContentWebView::create`
// makes the browser-backed one; tests put a fake in its place with `ScopedFactory`.
//
// Its owner shows it whole, sized to the page's measured height, inside a view that scrolls: the page
// never scrolls itself and shows no scroll bar, and the wheel and the touchpad over it, and the keys
// it has no use for, go on to the view that scrolls it, as over any other part of a cell.
class ContentWebView : public QWidget {
  Q_OBJECT
 public:
  using ScriptAnswer = std::function<void(const QVariant& answer)>;
  using Factory = std::function<ContentWebView*(QWidget* parent)>;

  explicit ContentWebView(QWidget* parent = nullptr) : QWidget(parent) {}

  // Replaces what is shown. loadStarted() and then loadFinished() follow, after this returns.
  virtual void loadHTMLString(const QString& html, const QUrl& baseURL) = 0;
  // Ends the running load, if any: loadFinished(false) follows and the page shows what it had.
  virtual void stopLoading() = 0;
  virtual bool isLoading() const = 0;
  // Runs `script` in the page and calls `answer` with its value, always after this returns: a
  // number, a text, a list or a map as QVariant, an invalid QVariant when the script failed or
  // answered nothing. A view destroyed first calls nobody.
  virtual void evaluateJavaScript(const QString& script, ScriptAnswer answer) = 0;

  // The base address a load really uses: `baseURL` when it is http or https, none otherwise (a
  // file address would open the disk to the page; a plain path means nothing to a browser).
  static QUrl safeBaseURL(const QUrl& baseURL);

  // A new view from the current factory (the browser unless a ScopedFactory replaced it).
  static ContentWebView* create(QWidget* parent = nullptr);

  // Puts another factory in place for its lifetime.
  class ScopedFactory {
   public:
    explicit ScopedFactory(Factory factory);
    ~ScopedFactory();
    ScopedFactory(const ScopedFactory&) = delete;
    ScopedFactory& operator=(const ScopedFactory&) = delete;

   private:
    Factory previous_;
  };

 signals:
  void loadStarted();
  void loadFinished(bool ok);
};
