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

void SinaWeiboShareChannel::postShare(const ShareContent& content, QObject* presentingController,
                                      ShareCompletion completion) {
  if (!ShareWeibo::sharedInstance().accessToken().isEmpty()) return publish(content, std::move(completion));
  // Nobody signed on yet: sign on from the screen that shares, then post. A failed or closed sign-on
  // has already shown its toast; the share ends there.
  auto* presenter = qobject_cast<ViewController*>(presentingController);
  if (!presenter) {
    Log::line(QStringLiteral("weibo share: not signed on and no screen to sign on from"));
    if (completion) completion(ShareResponseCodeFailed);
    return;
  }
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  weibo.setSsoSuccessBlock([content, completion](ShareWeibo&) { publish(content, completion); });
  weibo.setSsoFailedBlock([completion](const ErrorBean&) {
    if (completion) completion(ShareResponseCodeFailed);
  });
  weibo.ssoWeiboWithViewController(presenter);
}

void SinaWeiboShareChannel::publish(const ShareContent& content, ShareCompletion completion) {
  const QString accessToken = ShareWeibo::sharedInstance().accessToken();
  QVariantMap params{{QStringLiteral("status"), content.text}, {QStringLiteral("source"), SocialServiceKeys::kSinaAppKey}};
  // The picture travels as a file of the multipart form; the file lives until the answer is in.
  std::shared_ptr<QTemporaryFile> picture;
  if (!content.image.isNull()) {
    picture = std::make_shared<QTemporaryFile>(QStringLiteral("%1/weibo-share-XXXXXX.png").arg(QDir::tempPath()));
    if (!picture->open() || !content.image.save(picture.get(), "PNG")) {
      Log::line(QStringLiteral("weibo share: the picture could not be written: %1").arg(picture->errorString()));
      if (completion) completion(ShareResponseCodeFailed);
      return;
    }
    picture->close();
    params.insert(QStringLiteral("pic"), QUrl::fromLocalFile(picture->fileName()));
  }
  const QString address = picture ? SinaWeiboApiClient::statusUploadUrl() : SinaWeiboApiClient::statusUpdateUrl();
  SinaWeiboApiClient::requestWithAccessToken(
      accessToken, address, QStringLiteral("POST"), params,
      [picture, completion](const QJsonValue& result, const std::optional<ErrorBean>& error) {
        const SinaWeiboAnswer answer(result.toObject());
        const bool published = !error && answer.isPublishedStatus();
        if (!published) {
          Log::line(QStringLiteral("weibo share failed: %1 %2")
                        .arg(error ? error->errorCode() : answer.errorCode())
                        .arg(error ? error->errorMessage() : answer.error()));
        }
        if (completion) completion(published ? ShareResponseCodeSuccess : ShareResponseCodeFailed);
      });
}

SinaWeiboShareChannel& SinaWeiboShareChannel::sharedChannel() {
  static SinaWeiboShareChannel channel;
  return channel;
}
