/*
 * Keeps a feed's posts beside an equally long vector of row slots, which start null and are filled
 * by at(). Both sit in one shared state, which is how a const list can still store a row and its
 * copies see it.
 */
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"

#include "Platform/Runtime/Scheduler.h"

#include <algorithm>

DynamicDetailedlyViewModelList::DynamicDetailedlyViewModelList(QList<std::shared_ptr<Posts>> posts, int dynamicType) {
  if (!DynamicDetailedlyViewModel::namesAFeed(dynamicType) || posts.isEmpty()) return;
  state_ = std::make_shared<State>();
  state_->dynamicType = DynamicTypeEnum(dynamicType);
  state_->wrappedAtMs = Scheduler::current().now().toMSecsSinceEpoch();
  // Sized before the posts are moved away on the next step.
  state_->rows.resize(size_t(posts.size()));
  state_->posts = std::move(posts);
}

DynamicDetailedlyViewModelList::Row DynamicDetailedlyViewModelList::at(qsizetype index) const {
  // Without a state size() is 0, so this also guards the dereference below; last() on an empty
  // list asks for -1 and gets null.
  if (index < 0 || index >= size()) return nullptr;
  Row& row = state_->rows[size_t(index)];
  if (!row) row = std::make_shared<DynamicDetailedlyViewModel>(state_->dynamicType, state_->posts.at(index), state_->wrappedAtMs);
  return row;
}

std::shared_ptr<Posts> DynamicDetailedlyViewModelList::postAt(qsizetype index) const {
  return index >= 0 && index < size() ? state_->posts.at(index) : nullptr;
}

qsizetype DynamicDetailedlyViewModelList::madeCount() const {
  if (!state_) return 0;
  return qsizetype(std::count_if(state_->rows.begin(), state_->rows.end(), [](const Row& row) { return bool(row); }));
}
