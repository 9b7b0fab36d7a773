#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/ViewModels/IWelfareConfirmViewModel.h"
#include "CoreLib/ViewModels/WelfareDetailCellTypeEnum.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class LoginNetRespondBean;
class ParticipateWelfareActivityNetRespondBean;
class Posts;
class WelfareActivityDetailNetRespondBean;

// Everything the welfare detail shows of one activity, and the two requests: the detail and taking
// part. Every answer of either (the participation answer carries the activity as it is now) is merged
// into the properties before any later subscriber of the same command hears it. Taking part is a
// SpendingRequest: it belongs to the application, so a screen removed meanwhile (and this view model
// with it) or a cancel only stops the hearing; the answer still reaches the user's record (the coins),
// and taking part whose outcome is unknown (ErrorBean::isUnknownOutcome) has the user's record asked
// for again. Taking part is never sent again by the view model itself.
//
// The merge lays out the rows: the fixed rows of the state (`configurationCell`) and one comment row
// per discussion post, with one fold flag per row. A state outside 1 to 5 keeps the fixed rows and
// their flags of the answer before; the flags are rebuilt on every merge, so rows and flags always
// have the same length. Readers by row (cellTypeAtRow, isUnfoldAtRow, postsAtRow) answer a neutral
// value outside the rows, never read past them. Main thread only.
class WelfareDetailViewModel : public QObject, public IWelfareConfirmViewModel {
 public:
  using DetailCommand = Command<QString, std::shared_ptr<WelfareActivityDetailNetRespondBean>, ErrorBean>;
  using ParticipateCommand = Command<QString, std::shared_ptr<ParticipateWelfareActivityNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit WelfareDetailViewModel(QObject* parent = nullptr);
  ~WelfareDetailViewModel() override;

  // WelfareStateEnum of the last answer; 0 before the first.
  qint64 state() const { return state_; }
  // The kind of every row (WelfareDetailCellTypeEnum), in row order.
  const QList<int>& cellTypes() const { return cellTypes_; }
  // The fixed rows before the discussion posts.
  const QList<int>& configurationCell() const { return configurationCell_; }
  // By row: true while the row shows unfolded.
  const QList<bool>& unfoldIndexs() const { return unfoldIndexs_; }

  // The row's kind, -1 outside the rows.
  int cellTypeAtRow(qsizetype row) const;
  // The row's fold flag, false outside the rows.
  bool isUnfoldAtRow(qsizetype row) const;
  // Flips the row's fold flag; false (and nothing changes) outside the rows.
  bool toggleUnfoldAtRow(qsizetype row);
  // The discussion post of a comment row; null for any other row.
  std::shared_ptr<Posts> postsAtRow(qsizetype row) const;
  // Whether comment rows follow the fixed rows.
  bool hasPostRows() const { return cellTypes_.size() > configurationCell_.size(); }

  QStringList bannerList() const { return bannerList_; }
  QString title() const override { return title_; }
  qint64 price() const override { return price_; }
  QString limitation() const { return limitation_; }
  qint64 peopleTotalNumber() const { return peopleTotalNumber_; }
  qint64 currentPeopleNumber() const { return currentPeopleNumber_; }
  // Never null: empty when nobody has been drawn.
  const QList<std::shared_ptr<LoginNetRespondBean>>& winners() const { return winners_; }
  // Seconds since 1970.
  qint64 lotteryTime() const { return lotteryTime_; }
  QString rule() const { return rule_; }
  const QList<std::shared_ptr<Posts>>& postsList() const { return postsList_; }
  QString topicId() const { return topicId_; }
  QString topicName() const { return topicName_; }
  qint64 topicType() const { return topicType_; }
  QString shareUrl() const { return shareUrl_; }

  // Input: the activity id.
  DetailCommand& requestWelfareDetailCommand() { return requestWelfareDetailCommand_; }
  CancelCommand& cancelRequestWelfareDetailCommand() { return cancelRequestWelfareDetailCommand_; }
  ParticipateCommand& requestParticipateWelfareActivityCommand() { return requestParticipateWelfareActivityCommand_; }
  CancelCommand& cancelRequestParticipateWelfareActivityCommand() { return cancelRequestParticipateWelfareActivityCommand_; }

  // The merge of one detail answer (a null answer changes nothing).
  void transformViewModelFromWelfareActivityDetailNetRespondBean(const std::shared_ptr<WelfareActivityDetailNetRespondBean>& answer);

 private:
  qint64 state_ = 0;
  QList<int> cellTypes_;
  QList<int> configurationCell_;
  QList<bool> unfoldIndexs_;
  QStringList bannerList_;
  QString title_;
  qint64 price_ = 0;
  QString limitation_;
  qint64 peopleTotalNumber_ = 0;
  qint64 currentPeopleNumber_ = 0;
  QList<std::shared_ptr<LoginNetRespondBean>> winners_;
  qint64 lotteryTime_ = 0;
  QString rule_;
  QList<std::shared_ptr<Posts>> postsList_;
  QString topicId_;
  QString topicName_;
  qint64 topicType_ = 0;
  QString shareUrl_;

  Subject<int, NoError> detailCancelled_;
  Subject<int, NoError> participateCancelled_;
  DetailCommand requestWelfareDetailCommand_;
  CancelCommand cancelRequestWelfareDetailCommand_;
  ParticipateCommand requestParticipateWelfareActivityCommand_;
  CancelCommand cancelRequestParticipateWelfareActivityCommand_;
};
