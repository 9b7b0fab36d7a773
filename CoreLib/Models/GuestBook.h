#pragma once

#include <QString>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

// One entry of a user's message board, with the board owner's reply.
class GuestBook : public BaseModel {
  DECLARED_CLASS(GuestBook)

 public:
  GuestBook() = default;

  QString guestBookId() const { return guestBookId_; }
  void setGuestBookId(QString guestBookId) { guestBookId_ = std::move(guestBookId); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }
  QString content() const { return content_; }
  void setContent(QString content) { content_ = std::move(content); }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  QString landlordReply() const { return landlordReply_; }
  void setLandlordReply(QString landlordReply) { landlordReply_ = std::move(landlordReply); }
  // The star has replied.
  bool isMxyVisit() const { return isMxyVisit_; }
  void setIsMxyVisit(bool isMxyVisit) { isMxyVisit_ = isMxyVisit; }

  // After the star's reply, or its deletion, succeeded on the server.
  void starAddReply(const QString& reply);
  void starDeleteReply();

 private:
  QString guestBookId_;
  qint64 time_ = 0;
  QString content_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  QString landlordReply_;
  bool isMxyVisit_ = false;
};
