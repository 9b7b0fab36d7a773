#pragma once

#include "Platform/Runtime/Observable.h"

#include <QObject>
#include <QString>

// The page the login guide is asked to show.
enum LoginGuidePageEnum : qint64 {
  LoginGuidePageEnumLogin = 0,
  LoginGuidePageEnumRegister = 1,
};

// What the user typed, carried between the pages of one login guide (login, register and the
// password reset page the login page opens), and the page a page asks the guide to show. The guide
// makes one when its view loads and owns it; the pages hold it weakly. Nothing is stored.
class LoginGuideViewModel : public QObject {
 public:
  explicit LoginGuideViewModel(QObject* parent = nullptr) : QObject(parent) {}

  // Null until a page leaves the screen.
  const QString& phonenumber() const { return phonenumber_; }
  void setPhonenumber(const QString& phonenumber) { phonenumber_ = phonenumber; }
  const QString& password() const { return password_; }
  void setPassword(const QString& password) { password_ = password; }
  bool showPassword() const { return showPassword_; }
  void setShowPassword(bool showPassword) { showPassword_ = showPassword; }

  // Every assignment reaches the observers, also one that leaves the value as it was: a page asks
  // for the other page by assigning, whatever the guide shows.
  qint64 pageEnum() const { return pageEnum_.get(); }
  void setPageEnum(qint64 page) { pageEnum_.set(page); }
  const Observable<qint64>& pageEnumObservable() const { return pageEnum_; }

 private:
  QString phonenumber_;
  QString password_;
  bool showPassword_ = false;
  Observable<qint64> pageEnum_{LoginGuidePageEnumLogin};
};
