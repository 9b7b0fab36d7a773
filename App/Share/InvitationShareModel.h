#pragma once

#include <QString>

// An invitation that a web page asked to share.
class InvitationShareModel {
 public:
  QString targetUrl() const { return targetUrl_; }
  void setTargetUrl(QString targetUrl) { targetUrl_ = std::move(targetUrl); }

 private:
  QString targetUrl_;
};
