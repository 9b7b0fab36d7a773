#pragma once

#include <QImage>
#include <QString>

// A fan's nameplate as the nameplate screen shares it: who, which number, a picture of the plate and
// its share page (the user record's nameplateShareUrl).
class NameplateShareModel {
 public:
  QString nickname() const { return nickname_; }
  void setNickname(QString nickname) { nickname_ = std::move(nickname); }
  QString codeNumber() const { return codeNumber_; }
  void setCodeNumber(QString codeNumber) { codeNumber_ = std::move(codeNumber); }
  QImage image() const { return image_; }
  void setImage(QImage image) { image_ = std::move(image); }
  QString targetUrl() const { return targetUrl_; }
  void setTargetUrl(QString targetUrl) { targetUrl_ = std::move(targetUrl); }

 private:
  QString nickname_;
  QString codeNumber_;
  QImage image_;
  QString targetUrl_;
};
