#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The app's emptiness test: a value is empty when it is not text at all (absent, null, a number...)
// or text of length 0. Blanks are not empty.
namespace isEmpty {

bool isEmpty(const QString& text);  // a null QString stands for "no text"
bool isEmpty(const char* text);
bool isEmpty(const QVariant& value);
bool isEmpty(const QJsonValue& value);

// Both empty, or equal texts.
bool compareTwoStringsAreTheSameWithStringA(const QVariant& a, const QVariant& b);

}  // namespace isEmpty
