#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class FlowerListThisWeek;
class GuestBook;
class LoginNetRespondBean;
class StarHomePageDetailNetRespondBean;

// The data side of the star's home page: the star's record, this week's flowers and the newest
// board entries, all three from the last home page answer. An error keeps what was there. The
// request names the star's account it is made with; one runs at a time. Main thread only; the view model
// hears every answer before the screen does.
class StarViewModel : public QObject {
 public:
  using RequestCommand = Command<int, std::shared_ptr<StarHomePageDetailNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // `starId`: the star's account (AppLayerConstant::STAR_ID_OF_MXY()).
  explicit StarViewModel(QString starId, QObject* parent = nullptr);
  ~StarViewModel() override;

  QString starId() const { return starId_; }

  const std::shared_ptr<LoginNetRespondBean>& userInfo() const { return userInfo_; }
  const std::shared_ptr<FlowerListThisWeek>& flowerListThisWeek() const { return flowerListThisWeek_; }
  const QList<std::shared_ptr<GuestBook>>& messageBoard() const { return messageBoard_; }

  // Loads the home page; the input is ignored.
  RequestCommand& requestStarCommand() { return requestStarCommand_; }
  // Ends a running home page request; nothing on the page runs it.
  CancelCommand& cancelRequestStarCommand() { return cancelRequestStarCommand_; }

  // Copies the answer's three parts, each replaced as a whole.
  void transformViewModelFromStarHomePageDetailNetRespondBean(const StarHomePageDetailNetRespondBean& answer);

 private:
  QString starId_;
  Subject<int, NoError> cancelled_;
  RequestCommand requestStarCommand_;
  CancelCommand cancelRequestStarCommand_;
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  std::shared_ptr<FlowerListThisWeek> flowerListThisWeek_;
  QList<std::shared_ptr<GuestBook>> messageBoard_;
};
