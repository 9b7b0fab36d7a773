#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a person can read on screen: the texts of every visible label, button and HUD (toasts are
// HUDs) below root.
QStringList visibleTexts(QWidget* root);

// The texts of the toasts showing below root (HUDs in text mode), oldest first.
QStringList shownToasts(QWidget* root);

// Whether a text shown to a person is a machine's words instead of the app's: "(null)", the JSON
// parser's messages, Qt's transfer errors, an HTTP status line or page, the HTTP layer's own texts.
bool looksLikeRawErrorText(const QString& text);
