#pragma once

#include <QJsonDocument>
#include <QJsonObject>

// A JSON object written inline in a test, as the server would send it.
inline QJsonObject jsonObject(const char* text) { return QJsonDocument::fromJson(text).object(); }
