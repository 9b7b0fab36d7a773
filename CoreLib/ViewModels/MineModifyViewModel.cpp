/*
 * Holds the profile fields being edited, merges them with the session's user record and sends them
 * as one save. Each record delivered by LoginManager goes through takeRecord, which passes over
 * fields whose touched flag is set. A save reads the fields when the command runs and reports
 * success or failure as a value. A successful one clears the flags and takes the session's record
 * whole.
 */
#include "CoreLib/ViewModels/MineModifyViewModel.h"

#include "CoreLib/DomainBeans/Account/UpdateUserInfoNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/Utils/isEmpty.h"

// The constructor is private, out of make_shared's reach, hence the plain new. The shared pointer
// must own the object before the save command is first asked for, because that command is built on
// weak_from_this.
std::shared_ptr<MineModifyViewModel> MineModifyViewModel::create() {
  std::shared_ptr<MineModifyViewModel> viewModel(new MineModifyViewModel);
  viewModel->initialize();
  return viewModel;
}

MineModifyViewModel::MineModifyViewModel()
    : cancelRequestModifyUserInfoCommand_([this](const int&) {
        // Reaches the running save through its subscription to saveCancelled_; the cancel command
        // itself yields no value.
        saveCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {}

MineModifyViewModel::~MineModifyViewModel() = default;

void MineModifyViewModel::initialize() {
  LoginManager& loginManager = LoginManager::sharedInstance();
  userTypeEnum_ = loginManager.userTypeEnum();
  // Nothing is touched yet, so the first delivery (the record of now) fills every field.
  loginManager.latestLoginNetRespondBeanObservable().observe(
      this, [this](const std::shared_ptr<LoginNetRespondBean>& record) { takeRecord(record, false); });
}

// A null record clears the icon address and, where not touched, the birthday and gender, but
// leaves the nickname alone.
void MineModifyViewModel::takeRecord(const std::shared_ptr<LoginNetRespondBean>& record, bool everyField) {
  userIconUrl_.set(record ? record->userIcon() : QString());
  if (everyField || !nicknameTouched_) {
    // An empty nickname in the record keeps the one we have.
    if (record && !record->nickname().isEmpty()) nickname_ = record->nickname();
  }
  if (everyField || !birthdayTouched_) applyBirthdayDate(dateOfUserBirthday(record ? record->userBirthday() : 0));
  if (everyField || !genderTouched_) gender_.set(record ? record->userGender() : 0);
}

void MineModifyViewModel::setNickname(const QString& nickname) {
  nicknameTouched_ = true;
  nickname_ = nickname;
}

void MineModifyViewModel::setGender(qint64 gender) {
  genderTouched_ = true;
  gender_.set(gender);
}

void MineModifyViewModel::setBirthdayDate(const QDateTime& birthdayDate) {
  birthdayTouched_ = true;
  applyBirthdayDate(birthdayDate);
}

// Leaves birthdayTouched_ alone, so that values coming from a record are not taken for edits.
void MineModifyViewModel::applyBirthdayDate(const QDateTime& date) {
  birthdayDate_.set(date);
  birthday_.set(birthdayText(date));
}

// The command may not exist yet; the stored value is then applied when it is made.
void MineModifyViewModel::setSaveButtonEnabledSignal(bool enabled) {
  if (requestModifyUserInfoCommand_) requestModifyUserInfoCommand_->setEnabled(enabled);
  saveButtonEnabled_.set(enabled);
}

QDateTime MineModifyViewModel::dateOfUserBirthday(qint64 userBirthday) {
  if (userBirthday == 0) return {};
  // Whole seconds are kept: 86400500 ms gives second 86400, which a save sends back as 86400000.
  return QDateTime::fromSecsSinceEpoch(userBirthday / 1000);
}

QString MineModifyViewModel::birthdayText(const QDateTime& date) {
  if (!date.isValid()) return {};
  return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

MineModifyViewModel::ModifyUserInfoCommand& MineModifyViewModel::requestModifyUserInfoCommand() {
  if (requestModifyUserInfoCommand_) return *requestModifyUserInfoCommand_;
  // The view model owns the command, so a strong pointer in its handler would form a cycle and
  // neither would be freed.
  std::weak_ptr<MineModifyViewModel> weakSelf = weak_from_this();
  requestModifyUserInfoCommand_ = std::make_unique<ModifyUserInfoCommand>([weakSelf](const int&) {
    const auto self = weakSelf.lock();
    if (!self) return Signal<ModifyUserInfoResult, NoError>::empty();
    const QDateTime birthdayDate = self->birthdayDate();
    const qint64 birthdayMs = birthdayDate.isValid() ? birthdayDate.toSecsSinceEpoch() * 1000 : 0;
    auto bean = std::make_shared<UpdateUserInfoNetRequestBean>(self->nickname(), self->gender(), birthdayMs);
    bean->setUserIcon(self->avatarID());
    if (!isEmpty::isEmpty(self->invitatoryCode())) bean->setInvitationCode(self->invitatoryCode());
    const Signal<int, NoError> cancelled = self->saveCancelled_.asSignal();
    return Signal<ModifyUserInfoResult, NoError>::create([self, bean, cancelled](auto s) {
      // Not bound to the screen: leaving it does not stop a save under way. The save holds the
      // view model until it ends, so the handlers of its outcome still run.
      auto keptAlive = std::make_shared<std::shared_ptr<MineModifyViewModel>>(self);
      auto cancelHook = std::make_shared<Disposable>();
      // Shared by the outcome handlers and the cancel handler, so whichever comes first ends the
      // save and later calls do nothing.
      auto ended = std::make_shared<bool>(false);
      // The flag is set before completion is sent, so a cancel made from a completion handler
      // returns at once. The hold on the view model is dropped last.
      const auto finish = [s, keptAlive, cancelHook, ended] {
        if (*ended) return;
        *ended = true;
        s->sendCompleted();
        cancelHook->dispose();
        keptAlive->reset();
      };
      const Disposable request =
          SimpleNetworkEngineSingleton::sharedInstance().signalForNetRequestDomainBean(bean).subscribe(
              [s](const std::shared_ptr<BaseModel>& answer) {
                ModifyUserInfoResult result;
                result.user = std::dynamic_pointer_cast<LoginNetRespondBean>(answer);
                // A null answer or one of another type fails the cast and is reported as an error
                // value.
                if (!result.user) {
                  result.error = ErrorBean::errorBeanWithErrorCode(
                      ErrorCodeEnumNoHelper, QStringLiteral("the profile update answered no user record"));
                }
                s->sendNext(result);
              },
              [s, finish](const ErrorBean& error) {
                // Sent as a value followed by completion, since the command's error type is
                // NoError.
                s->sendNext(ModifyUserInfoResult{nullptr, error});
                finish();
              },
              finish);
      // The request may already have ended inside subscribe; hooking up the cancel then would
      // leave a subscription that nothing disposes.
      if (!*ended) {
        *cancelHook = cancelled.subscribe([request, finish](const int&) {
          request.dispose();
          finish();
        });
      }
      // An empty Disposable: dropping the subscription does not stop the request, only
      // saveCancelled_ does.
      return Disposable();
    });
  });
  requestModifyUserInfoCommand_->setEnabled(saveButtonEnabled_.get());
  // First in line: our own save's record is taken whole before the screen hears of it.
  requestModifyUserInfoCommand_->values().subscribe([this](const ModifyUserInfoResult& result) {
    // After a failure the touched flags stay set, so the user's edits survive the next record
    // refresh.
    if (!result.user) return;
    nicknameTouched_ = genderTouched_ = birthdayTouched_ = false;
    takeRecord(LoginManager::sharedInstance().latestLoginNetRespondBean(), true);
  });
  return *requestModifyUserInfoCommand_;
}
