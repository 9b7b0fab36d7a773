/*
 * Builds a list row by copying an activity's fields, so that later changes to the row's own fields
 * leave the activity as it was.
 */
#include "CoreLib/ViewModels/WelfareViewModel.h"

#include "CoreLib/Models/WelfareActivity.h"

std::shared_ptr<WelfareViewModel> WelfareViewModel::fromWelfareActivity(const std::shared_ptr<WelfareActivity>& activity) {
  if (!activity) return nullptr;
  auto row = std::make_shared<WelfareViewModel>();
  row->setWelfareID(activity->activityId());
  row->setCoverImageUrl(activity->coverImageUrl());
  row->setTitle(activity->title());
  row->setPeopleTotalNumber(activity->peopleTotalNumber());
  row->setCurrentPeopleNumber(activity->currentPeopleNumber());
  row->setIsEnd(activity->isEnd());
  row->setState(activity->state());
  row->setType(activity->type());
  // The row shares ownership, which keeps the activity alive as long as the row holds it.
  row->setWelfareActivity(activity);
  return row;
}
