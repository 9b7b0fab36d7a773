/*
 * Copies a notice's values into a row when the row is made, with the time already turned into
 * text; the jump target stays shared with the notice.
 */
#include "CoreLib/ViewModels/NotificationViewModel.h"

#include "CoreLib/Models/Notice.h"
#include "CoreLib/Utils/ProjectHelper.h"

NotificationViewModel::NotificationViewModel(const Notice& notice)
    : jump_(notice.jump()),
      noticeId_(notice.noticeId()),
      iconUrl_(notice.iconUrl()),
      title_(notice.title()),
      text_(notice.text()),
      publishTime_(ProjectHelper::formatTimeFromCurrentTimeInterval(notice.time(), QString::fromLatin1(kTimeFormat))),
      status_(notice.status()) {}

QList<std::shared_ptr<NotificationViewModel>> NotificationViewModel::toViewModelsFromDataModles(
    const QList<std::shared_ptr<Notice>>& notices) {
  QList<std::shared_ptr<NotificationViewModel>> rows;
  // Null entries are skipped, so positions can shift: with a null second of three notices, the
  // third becomes row 1.
  for (const auto& notice : notices)
    if (notice) rows.append(std::make_shared<NotificationViewModel>(*notice));
  return rows;
}
