#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

// The JSON object of an answer's body as httplib hands it over; empty when the body is no object.
inline QJsonObject json(const std::string& body) { return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object(); }
