#pragma once

#include <QHash>
#include <QString>

// The user texts of error codes: for each code (as decimal text, "2001", "-1") up to three texts under
// "Title", "Suggestion" and "Option-1". One table per locale, shipped as ":/Errors/Errors_<locale>.json";
// when a locale has none, the Chinese table "Errors_zh_CN" serves; when that is missing too, the table
// is empty.
class ErrorTextTable {
 public:
  struct Entry {
    QString title;
    QString suggestion;
    QString option;  // null when the entry has no "Option-1"
  };

  // The process's table for the current locale, loaded once on first use and never reloaded.
  static const ErrorTextTable& shared();
  // The table a given locale name ("zh_CN", "en_US") would load.
  static ErrorTextTable loadForLocale(const QString& localeName);
  // A table read from JSON bytes; anything that is not an object of objects gives what it can.
  static ErrorTextTable fromJson(const QByteArray& json);

  // The entry for a code, or nullptr.
  const Entry* entryForCode(qint64 code) const;
  bool isEmpty() const { return entries_.isEmpty(); }

 private:
  QHash<qint64, Entry> entries_;
};
