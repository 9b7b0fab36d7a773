#pragma once

#include "CoreLib/ViewModels/MineCellTypeEnum.h"
#include "Platform/Runtime/Observable.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class LoginManager;
class LoginNetRespondBean;

// The Me tab's row list, worked out from the logged-in user: who is logged in (user type) and,
// for an ordinary user, the fan level and whether the experience has reached the level's limit.
// It follows the login session by itself: login, every refresh of the user record and logout
// recompute the list. Main thread only.
class MineViewModel : public QObject {
  Q_OBJECT
 public:
  using CellTypes = QList<MineCellTypeEnum>;

  explicit MineViewModel(QObject* parent = nullptr);

  LoginManager& loginManager() const { return loginManager_; }

  // The rows the tab shows, in order.
  CellTypes cellTypes() const { return cellTypes_.get(); }
  // Observers hear the current list at once and every computed list after it (changed or not).
  const Observable<CellTypes>& cellTypesObservable() const { return cellTypes_; }

  // The list for a user type and record; nothing for a type that keeps a signed-in user's list
  // already shown (blacklisted). An ordinary user without a record reads as nobody.
  static std::optional<CellTypes> cellTypesForUser(int userType, const LoginNetRespondBean* record);

 private:
  void updateCellTypes();

  LoginManager& loginManager_;
  Observable<CellTypes> cellTypes_;
};
