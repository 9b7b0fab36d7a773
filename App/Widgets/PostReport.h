#pragma once

#include <QString>

class ActionSheet;
class ViewController;

// Reporting a post, the one way every feed and a detail opened from it do it. The row's report button
// offers an action sheet ("举报", "取消"); "举报" (and a detail's own "举报" entry) passes the login
// gate and then checks the post: a post reported earlier in this run is refused with
// "已收到您的举报,请勿重复提交"; otherwise "举报成功" shows at once and the post's id is queued
// (SubmitReportManage sends the queue in the background; its outcome is never shown). Toasts last 2 s.
namespace PostReport {

inline constexpr double kToastDuration = 2;
inline constexpr auto kReportButtonTitle = "举报";
inline constexpr auto kCancelButtonTitle = "取消";
inline constexpr auto kReportedText = "举报成功";
inline constexpr auto kRepeatedText = "已收到您的举报,请勿重复提交";

// The sheet over `host`'s view; answers the sheet (null without a host).
ActionSheet* offerToReportPostsById(ViewController* host, const QString& postsId);
// The login gate with `host` as parent, then the check and the queue.
void reportPostsById(ViewController* host, const QString& postsId);
// The check and the queue alone, for a user who is through the gate.
void reportCheckedPostsById(const QString& postsId);

}  // namespace PostReport
