/*
 * Posts a share as a Weibo status, signing on first when there is no token or when Weibo refuses
 * the stored one. postShare() picks the way in, publish() sends the status, and
 * signOnThenPublish() runs the sign-on and comes back to publish(). The channel keeps no state:
 * the share travels in the callbacks and the token stays in ShareWeibo.
 */
#include "App/Share/SinaWeiboShareChannel.h"

#include "App/Share/ShareWeibo.h"
#include "App/Share/SocialServiceKeys.h"
#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/ViewController.h"

#include <QJsonObject>
#include <QDir>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>

void SinaWeiboShareChannel::registerHandler(const QString&, const QString&, const QString&) {}

QString SinaWeiboShareChannel::statusOf(const ShareContent& content) {
  const QString& link = content.urlResource;
  // With text "Hi" and link "L" the result is "Hi L"; "Hi " also gives "Hi L", and an empty text
  // gives "L" alone. Emptiness is tested before back(), which needs a character.
  if (link.isEmpty() || content.text.contains(link)) return content.text;
  // The builders end most texts with blanks that set the link apart; the others get one.
  if (content.text.isEmpty() || content.text.back().isSpace()) return content.text + link;
  return content.text + QLatin1Char(' ') + link;
}

void SinaWeiboShareChannel::postShare(const ShareContent& content, QObject* presentingController,
                                      ShareCompletion completion) {
  // Null when the controller is no ViewController; a share with a stored token can still go out,
  // as the screen is needed just for a sign-on.
  QPointer<ViewController> presenter = qobject_cast<ViewController*>(presentingController);
  if (!ShareWeibo::sharedInstance().accessToken().isEmpty()) return publish(content, presenter, true, std::move(completion));
  signOnThenPublish(content, presenter, std::move(completion));
}

// Signs on from the sharing screen, then posts. A failed or closed sign-on has already shown its
// toast; the share ends there.
void SinaWeiboShareChannel::signOnThenPublish(const ShareContent& content, QPointer<ViewController> presenter,
                                              ShareCompletion completion) {
  // The screen may also have closed while a refused request was on its way.
  if (!presenter) {
    Log::line(QStringLiteral("weibo share: a sign-on is needed and there is no screen to sign on from"));
    if (completion) completion(ShareResponseCodeFailed);
    return;
  }
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  // Both blocks are replaced before the sign-on because ShareWeibo keeps the old ones, which
  // belong to an earlier share. Passing false for `renewable` stops a second refusal from starting
  // a sign-on again.
  weibo.setSsoSuccessBlock([content, presenter, completion](ShareWeibo&) { publish(content, presenter, false, completion); });
  weibo.setSsoFailedBlock([completion](const ErrorBean&) {
    if (completion) completion(ShareResponseCodeFailed);
  });
  weibo.ssoWeiboWithViewController(presenter);
}

void SinaWeiboShareChannel::publish(const ShareContent& content, QPointer<ViewController> presenter, bool renewable,
                                    ShareCompletion completion) {
  // Read at this point and not handed in: after a sign-on ShareWeibo has stored the new token
  // before its success block runs.
  const QString accessToken = ShareWeibo::sharedInstance().accessToken();
  QVariantMap params{{QStringLiteral("status"), statusOf(content)},
                     {QStringLiteral("source"), SocialServiceKeys::kSinaAppKey}};
  // The picture travels as a file of the multipart form; the file lives until the answer is in.
  std::shared_ptr<QTemporaryFile> picture;
  if (!content.image.isNull()) {
    picture = std::make_shared<QTemporaryFile>(QStringLiteral("%1/weibo-share-XXXXXX.png").arg(QDir::tempPath()));
    if (!picture->open() || !content.image.save(picture.get(), "PNG")) {
      Log::line(QStringLiteral("weibo share: the picture could not be written: %1").arg(picture->errorString()));
      if (completion) completion(ShareResponseCodeFailed);
      return;
    }
    // Closing flushes the picture to disk; the file itself is removed when the last shared_ptr
    // goes, and the answer's callback holds one.
    picture->close();
    params.insert(QStringLiteral("pic"), QUrl::fromLocalFile(picture->fileName()));
  }
  const QString address = picture ? SinaWeiboApiClient::statusUploadUrl() : SinaWeiboApiClient::statusUpdateUrl();
  SinaWeiboApiClient::requestWithAccessToken(
      accessToken, address, QStringLiteral("POST"), params,
      [content, presenter, renewable, picture, completion](const QJsonValue& result, const std::optional<ErrorBean>& error) {
        const SinaWeiboAnswer answer(result.toObject());
        // Success needs both no request error and an answer that is a published status. A refused
        // token hands the completion on to the new sign-on; a request error ends the share without
        // one.
        const bool published = !error && answer.isPublishedStatus();
        if (published) {
          if (completion) completion(ShareResponseCodeSuccess);
          return;
        }
        Log::line(QStringLiteral("weibo share failed: %1 %2")
                      .arg(error ? error->errorCode() : answer.errorCode())
                      .arg(error ? error->errorMessage() : answer.error()));
        // An expired or withdrawn token: one new sign-on, then the same status again.
        if (!error && answer.isTokenRefused() && renewable) return signOnThenPublish(content, presenter, completion);
        if (completion) completion(ShareResponseCodeFailed);
      });
}

SinaWeiboShareChannel& SinaWeiboShareChannel::sharedChannel() {
  static SinaWeiboShareChannel channel;
  return channel;
}
