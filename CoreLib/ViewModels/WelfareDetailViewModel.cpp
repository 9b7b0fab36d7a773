/*
 * Turns each answer about one activity into the rows, fold flags and properties that the detail
 * screen reads. Both request commands feed one merge, which the constructor subscribes to them: it
 * takes a detail answer as it is and a participation answer by the detail inside it. Fixed rows
 * come first and comment rows after them, so the row list, the flag list and the post list must be
 * kept in step. Each cancel command sends into a subject that ends the matching request signal.
 */
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"

#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/WelfareStateEnum.h"
#include "CoreLib/Services/Session/SpendingRequest.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <optional>
#include <utility>

namespace {

// Two parallel lists: the flag at an index belongs to the row at that index, so both need the same
// length.
struct WelfareDetailFixedRows {
  QList<int> rows;
  QList<bool> unfold;
};

// The fixed rows of a known state and their first fold flags; nothing for any other state.
std::optional<WelfareDetailFixedRows> welfareDetailFixedRowsOfState(qint64 state) {
  switch (state) {
    // Only this state has a winners row; it starts unfolded while info and rule start folded.
    case WelfareStateEnumEnded:
      return WelfareDetailFixedRows{{WelfareDetailCellTypeEnumBanner, WelfareDetailCellTypeEnumInfo, WelfareDetailCellTypeEnumWinners,
                                     WelfareDetailCellTypeEnumRule, WelfareDetailCellTypeEnumCommentHead},
                                    {true, false, true, false, true}};
    case WelfareStateEnumAwaitingDraw:
    case WelfareStateEnumParticipated:
      return WelfareDetailFixedRows{{WelfareDetailCellTypeEnumBanner, WelfareDetailCellTypeEnumInfo, WelfareDetailCellTypeEnumRule,
                                     WelfareDetailCellTypeEnumCommentHead},
                                    {true, true, false, true}};
    case WelfareStateEnumOpen:
    case WelfareStateEnumNotEligible:
      return WelfareDetailFixedRows{{WelfareDetailCellTypeEnumBanner, WelfareDetailCellTypeEnumInfo, WelfareDetailCellTypeEnumRule,
                                     WelfareDetailCellTypeEnumCommentHead},
                                    {true, true, true, true}};
    // No value, rather than an empty layout, tells the merge to keep the rows it has.
    default:
      return std::nullopt;
  }
}

}  // namespace

WelfareDetailViewModel::WelfareDetailViewModel(QObject* parent)
    : QObject(parent),
      requestWelfareDetailCommand_([this](const QString& activityId) {
        return OwnedNetRequest::signalFor(this, std::make_shared<WelfareActivityDetailNetRequestBean>(activityId))
            .takeUntil(detailCancelled_.asSignal());
      }),
      cancelRequestWelfareDetailCommand_([this](const int&) {
        detailCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestParticipateWelfareActivityCommand_([this](const QString& activityId) {
        // No owner is passed here, unlike the detail request, so takeUntil ends the hearing and
        // not the request.
        return SpendingRequest::signalFor(std::make_shared<ParticipateWelfareActivityNetRequestBean>(activityId))
            .takeUntil(participateCancelled_.asSignal());
      }),
      cancelRequestParticipateWelfareActivityCommand_([this](const int&) {
        participateCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before anybody else can subscribe: the screen hears an answer after it was merged.
  requestWelfareDetailCommand_.values().subscribe(
      [this](const std::shared_ptr<WelfareActivityDetailNetRespondBean>& answer) {
        transformViewModelFromWelfareActivityDetailNetRespondBean(answer);
      });
  requestParticipateWelfareActivityCommand_.values().subscribe(
      [this](const std::shared_ptr<ParticipateWelfareActivityNetRespondBean>& answer) {
        // The detail inside may be null too; the merge then returns without a change.
        if (answer) transformViewModelFromWelfareActivityDetailNetRespondBean(answer->activityDetail());
      });
}

WelfareDetailViewModel::~WelfareDetailViewModel() = default;

int WelfareDetailViewModel::cellTypeAtRow(qsizetype row) const {
  // Kinds start at 0, so -1 equals none of them and postsAtRow needs no range check before it
  // compares.
  return row >= 0 && row < cellTypes_.size() ? cellTypes_.at(row) : -1;
}

bool WelfareDetailViewModel::isUnfoldAtRow(qsizetype row) const {
  return row >= 0 && row < unfoldIndexs_.size() && unfoldIndexs_.at(row);
}

bool WelfareDetailViewModel::toggleUnfoldAtRow(qsizetype row) {
  if (row < 0 || row >= unfoldIndexs_.size() || row >= cellTypes_.size()) return false;
  // The flip lasts until the next merge: a known state puts back its first flags, any other state
  // keeps the flip on fixed rows only.
  unfoldIndexs_[row] = !unfoldIndexs_.at(row);
  return true;
}

std::shared_ptr<Posts> WelfareDetailViewModel::postsAtRow(qsizetype row) const {
  if (cellTypeAtRow(row) != WelfareDetailCellTypeEnumComment) return nullptr;
  // With 4 fixed rows, row 4 is post 0 and row 6 is post 2.
  const qsizetype index = row - configurationCell_.size();
  return index >= 0 && index < postsList_.size() ? postsList_.at(index) : nullptr;
}

void WelfareDetailViewModel::transformViewModelFromWelfareActivityDetailNetRespondBean(
    const std::shared_ptr<WelfareActivityDetailNetRespondBean>& answer) {
  if (!answer) return;
  state_ = answer->state();
  // A known state lays out its fixed rows anew; any other keeps the rows and flags it had, so only
  // the posts' part is rebuilt.
  QList<bool> fixedFlags;
  if (const auto fixed = welfareDetailFixedRowsOfState(state_)) {
    configurationCell_ = fixed->rows;
    fixedFlags = fixed->unfold;
  } else {
    // Keeps the fixed rows' flags as the user left them: with 4 fixed rows and 7 flags, the first
    // 4 stay and the 3 of the old comment rows go. Before any known state there are no fixed rows,
    // so comment rows start at row 0.
    fixedFlags = unfoldIndexs_.mid(0, configurationCell_.size());
    while (fixedFlags.size() < configurationCell_.size()) fixedFlags.append(true);
  }
  const QList<std::shared_ptr<Posts>> posts = answer->postsList();
  QList<int> rows = configurationCell_;
  QList<bool> flags = fixedFlags;
  // One unfolded row per post: 5 fixed rows and 3 posts give 8 rows and 8 flags.
  for (qsizetype k = 0; k < posts.size(); ++k) {
    rows.append(WelfareDetailCellTypeEnumComment);
    flags.append(true);
  }
  cellTypes_ = rows;
  unfoldIndexs_ = flags;

  bannerList_ = answer->bannerList();
  title_ = answer->title();
  price_ = answer->price();
  limitation_ = answer->limitation();
  peopleTotalNumber_ = answer->peopleTotalNumber();
  currentPeopleNumber_ = answer->currentPeopleNumber();
  winners_ = answer->winners();
  rule_ = answer->rule();
  postsList_ = posts;
  topicId_ = answer->topicId();
  topicName_ = answer->topicName();
  topicType_ = answer->topicType();
  lotteryTime_ = answer->lotteryTime();
  shareUrl_ = answer->shareUrl();
}
