/*
 * Filters reports through a set of ids before they reach the sender, which owns the timer, the
 * waiting list and the request.
 */
#include "CoreLib/Services/Background/SubmitReportManage.h"

#include "CoreLib/DomainBeans/Welfare/ReportNetRequestBean.h"
#include "Platform/Runtime/Log.h"

namespace {

bool refuseEmptyPostsId(const QString& postsId) {
  if (!postsId.isEmpty()) return false;
  Log::line(QStringLiteral("入参 postsId 为空."));
  return true;
}

}  // namespace

SubmitReportManage::SubmitReportManage()
    : sender_(QStringLiteral("com.brimvale.SubmitReportManage"),
              [](const QString& postsId) { return std::make_shared<ReportNetRequestBean>(postsId); }) {
  cacheSet_.reserve(100);
}

void SubmitReportManage::start() { sender_.start(); }

void SubmitReportManage::stop() { sender_.stop(); }

bool SubmitReportManage::contains(const QString& postsId) const {
  if (refuseEmptyPostsId(postsId)) return false;
  return cacheSet_.contains(postsId);
}

void SubmitReportManage::reportPostsById(const QString& postsId) {
  // The set, not the waiting list, decides what is a repeat: an id stays in it after its report
  // has been sent or refused, so a second call queues nothing.
  if (refuseEmptyPostsId(postsId) || cacheSet_.contains(postsId)) return;
  cacheSet_.insert(postsId);
  sender_.insertItem(postsId);
}

void SubmitReportManage::timerFireMethod() { sender_.timerFireMethod(); }
