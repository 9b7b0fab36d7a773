#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class LoginNetRespondBean;

// The outcome of one save: the answered user record, or the failure.
struct ModifyUserInfoResult {
  std::shared_ptr<LoginNetRespondBean> user;
  std::optional<ErrorBean> error;
};

// The data side of profile completion and editing: what the user is about to save, taken from the
// logged-in user's record, and the save itself.
//
// The fields take the record's values when the view model is made and again after its own save.
// A later replacement of the record (the heartbeat refreshes it every minute) changes only the
// fields the user has not touched on this screen, so a refresh never undoes an edit; the avatar
// address always follows the record.
//
// Held through a shared pointer: a running save keeps the view model, so the save and its
// handlers run to their end after the screen has gone. Main thread only.
class MineModifyViewModel : public QObject, public std::enable_shared_from_this<MineModifyViewModel> {
 public:
  using ModifyUserInfoCommand = Command<int, ModifyUserInfoResult, NoError>;
  using CancelCommand = Command<int, int, NoError>;

  static std::shared_ptr<MineModifyViewModel> create();
  ~MineModifyViewModel() override;

  // The login session's user type when the view model was made; it does not follow later changes.
  int userTypeEnum() const { return userTypeEnum_; }

  QString userIconUrl() const { return userIconUrl_.get(); }
  const Observable<QString>& userIconUrlObservable() const { return userIconUrl_; }

  // The file id of an avatar uploaded here: null at first, empty while an upload runs or after it
  // failed or was cancelled, the server's id after success.
  QString avatarID() const { return avatarID_.get(); }
  void setAvatarID(const QString& avatarID) { avatarID_.set(avatarID); }
  const Observable<QString>& avatarIDObservable() const { return avatarID_; }

  // The setters below are the user's edits: each marks its field as touched here.
  QString nickname() const { return nickname_; }
  void setNickname(const QString& nickname);
  // 1 male, 0 female.
  qint64 gender() const { return gender_.get(); }
  void setGender(qint64 gender);
  const Observable<qint64>& genderObservable() const { return gender_; }
  // Invalid when no birthday is known.
  QDateTime birthdayDate() const { return birthdayDate_.get(); }
  void setBirthdayDate(const QDateTime& birthdayDate);
  const Observable<QDateTime>& birthdayDateObservable() const { return birthdayDate_; }
  // birthdayDate as "yyyy-MM-dd" in local time; null without a date.
  QString birthday() const { return birthday_.get(); }
  const Observable<QString>& birthdayObservable() const { return birthday_; }
  // Null until the field is first edited, then its text (empty for an empty field).
  QString invitatoryCode() const { return invitatoryCode_; }
  void setInvitatoryCode(const QString& invitatoryCode) { invitatoryCode_ = invitatoryCode; }

  // The save rule of the screen's mode; the screen keeps it current. The save command runs only
  // while it holds.
  bool saveButtonEnabledSignal() const { return saveButtonEnabled_.get(); }
  void setSaveButtonEnabledSignal(bool enabled);
  const Observable<bool>& saveButtonEnabledObservable() const { return saveButtonEnabled_; }

  // Sends the profile update. One save at a time; its outcome is a value (record or failure), so the
  // command itself never fails. Made on first use.
  ModifyUserInfoCommand& requestModifyUserInfoCommand();
  // Ends a running save; the request is cancelled and no outcome arrives.
  CancelCommand& cancelRequestModifyUserInfoCommand() { return cancelRequestModifyUserInfoCommand_; }

  // The date of a record's userBirthday (milliseconds since 1970, 0 for none); invalid for 0.
  static QDateTime dateOfUserBirthday(qint64 userBirthday);
  // The "yyyy-MM-dd" text of a date in local time; null for an invalid date.
  static QString birthdayText(const QDateTime& date);

 private:
  MineModifyViewModel();
  void initialize();
  // The record's values; `everyField` also overwrites fields the user touched.
  void takeRecord(const std::shared_ptr<LoginNetRespondBean>& record, bool everyField);
  void applyBirthdayDate(const QDateTime& date);

  int userTypeEnum_ = 0;
  Observable<QString> userIconUrl_;
  Observable<QString> avatarID_;
  QString nickname_;
  Observable<qint64> gender_{0};
  Observable<QDateTime> birthdayDate_;
  Observable<QString> birthday_;
  QString invitatoryCode_;
  Observable<bool> saveButtonEnabled_{false};
  bool nicknameTouched_ = false;
  bool genderTouched_ = false;
  bool birthdayTouched_ = false;

  Subject<int, NoError> saveCancelled_;
  std::unique_ptr<ModifyUserInfoCommand> requestModifyUserInfoCommand_;
  CancelCommand cancelRequestModifyUserInfoCommand_;
};
