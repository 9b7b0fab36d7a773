#pragma once

#include <QList>
#include <QString>

#include <memory>

class Banner;
class Notice;

// One row of the notices list, made from one cached Notice: icon, title, the status text shown
// before the text, the time, and the jump target a tap opens through the banner router.
class NotificationViewModel {
 public:
  static constexpr auto kTimeFormat = "MM-dd HH:mm";

  explicit NotificationViewModel(const Notice& notice);
  static QList<std::shared_ptr<NotificationViewModel>> toViewModelsFromDataModles(
      const QList<std::shared_ptr<Notice>>& notices);

  const std::shared_ptr<Banner>& jump() const { return jump_; }
  QString noticeId() const { return noticeId_; }
  QString iconUrl() const { return iconUrl_; }
  QString title() const { return title_; }
  QString text() const { return text_; }
  QString publishTime() const { return publishTime_; }
  QString status() const { return status_; }

 private:
  std::shared_ptr<Banner> jump_;
  QString noticeId_;
  QString iconUrl_;
  QString title_;
  QString text_;
  QString publishTime_;
  QString status_;
};
