#pragma once

#include <QJsonObject>
#include <QString>

// The fields the app reads from an answer of the Sina Weibo API, whatever JSON types the answer
// holds: texts may come as numbers and numbers as anything.
class SinaWeiboAnswer {
 public:
  explicit SinaWeiboAnswer(QJsonObject answer) : answer_(std::move(answer)) {}

  // The token exchange's fields; empty when missing or not text.
  QString accessToken() const;
  QString refreshToken() const;
  // The user's id: a text as sent, or a whole number in decimal; empty for anything else.
  QString userId() const;

  // The API's error code: 0 when missing or not a whole number that fits in 64 bits.
  qint64 errorCode() const;
  // The error's name, or `fallback` without one.
  QString error(const QString& fallback = QString()) const;
  QString errorDescription() const;

  // The id of an uploaded picture, text or number; empty without one.
  QString pictureId() const;
  // Whether this is the answer of a published status (it names the status).
  bool isPublishedStatus() const;
  // Whether Weibo refused the access token itself (expired, withdrawn, unknown): a new sign-on can
  // mend that, unlike a refusal of what was sent.
  bool isTokenRefused() const;

 private:
  QJsonObject answer_;
};
