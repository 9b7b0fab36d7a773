#pragma once

#include <QString>
#include <memory>

#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Base/ListItem.h"

// One system notice; a tap on it leads where its `jump` banner says. Equal when of exactly the same
// class with the same noticeId.
class Notice : public ListItem {
  DECLARED_CLASS(Notice)

 public:
  Notice() = default;

  QString noticeId() const { return noticeId_; }
  void setNoticeId(QString noticeId) { noticeId_ = std::move(noticeId); }
  const std::shared_ptr<Banner>& jump() const { return jump_; }
  void setJump(std::shared_ptr<Banner> jump) { jump_ = std::move(jump); }
  QString iconUrl() const { return iconUrl_; }
  void setIconUrl(QString iconUrl) { iconUrl_ = std::move(iconUrl); }
  QString status() const { return status_; }
  void setStatus(QString status) { status_ = std::move(status); }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  QString text() const { return text_; }
  void setText(QString text) { text_ = std::move(text); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }

  bool isEqual(const BaseModel* other) const override;
  size_t hash() const override;

 private:
  QString noticeId_;
  std::shared_ptr<Banner> jump_;
  QString iconUrl_;
  QString status_;
  QString title_;
  QString text_;
  qint64 time_ = 0;
};
