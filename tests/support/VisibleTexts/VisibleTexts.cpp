/*
 * Collects the words a window shows and judges whether they were meant for people. visibleTexts()
 * and shownToasts() walk the widget tree below a root, and looksLikeRawErrorText() checks one text
 * against fragments of parser, transfer and log messages. The walks return an empty list for a
 * null root.
 */
#include "support/VisibleTexts/VisibleTexts.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

QStringList visibleTexts(QWidget* root) {
  QStringList texts;
  if (!root || !root->isVisible()) return texts;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  // findChildren() leaves out the root itself, which may be a label or button too.
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    // isVisible() is also false when an ancestor is hidden, so a shown label on a hidden page is
    // left out.
    if (!widget->isVisible()) continue;
    if (auto* label = qobject_cast<Label*>(widget)) texts << label->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<Button*>(widget)) texts << button->currentTitle();
    if (auto* hud = qobject_cast<ProgressHUD*>(widget)) texts << hud->labelText() << hud->detailsLabelText();
  }
  // Drops empty texts, such as those of a HUD without details.
  texts.removeAll(QString());
  return texts;
}

QStringList shownToasts(QWidget* root) {
  QStringList texts;
  if (!root) return texts;
  for (ProgressHUD* hud : root->findChildren<ProgressHUD*>())
    if (hud->mode() == ProgressHUDModeText && hud->isShowing()) texts << hud->detailsLabelText();
  return texts;
}

bool looksLikeRawErrorText(const QString& text) {
  static const char* const kRawWords[] = {
      "(null)",
      // QJsonParseError::errorString()
      "unterminated", "missing name separator", "missing value separator", "illegal value", "illegal number",
      "invalid termination", "invalid escape", "invalid UTF8", "object is missing", "garbage at the end",
      "too large document", "no error occurred",
      // QNetworkReply::errorString() and the HTTP layer's descriptions
      "Error transferring", "server replied", "Connection closed", "Remote host closed", "Host ", "Operation canceled",
      "Request failed", "not valid JSON", "unacceptable content-type", "The operation couldn",
      // an HTTP status line or a server's error page
      "HTTP/1.", "Internal Server Error", "<html", "<title",
      // the engine's developer texts with the answer in them
      "responseBody", "-->"};
  // A fragment matches anywhere and in any case, so "host unreachable" is caught by "Host ".
  for (const char* word : kRawWords)
    if (text.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
  // The answer path's texts for the log, which name fields and formats: a person reads the table's title.
  static const char* const kLogTexts[] = {ErrorMessages::kNoResponseData, ErrorMessages::kUnpackFailed, ErrorMessages::kNotDictionary,
                                          ErrorMessages::kNoStatus,       ErrorMessages::kNoData,       ErrorMessages::kNoUserId};
  for (const char* logText : kLogTexts)
    if (text.contains(QString::fromUtf8(logText))) return true;
  // This message is a template whose %1 is filled in before it is seen, so only the part before %1
  // is searched for: a template "Field %1 is bad" would be sought as "Field ". That part must not
  // be empty, since every text contains an empty string.
  return text.contains(QString::fromUtf8(ErrorMessages::kMisshapenData).section(QStringLiteral("%1"), 0, 0));
}
