#pragma once

#include <QList>
#include <QString>

// A plain HTML page that shows a journey's pictures in order, each under its step's name, with
// image paths relative to the page so the folder can be moved or opened anywhere.
namespace JourneyIndexPage {

struct Entry {
  QString name;       // the step's name
  QString imageFile;  // the picture's file name, inside the page's folder
  QString outcome;    // what the step ended in ("done", "retry shown: ...")
};

// The page's text.
QString html(const QString& title, const QList<Entry>& entries);
// Writes html() to `folder`/index.html; true when written.
bool write(const QString& folder, const QString& title, const QList<Entry>& entries);

}  // namespace JourneyIndexPage
