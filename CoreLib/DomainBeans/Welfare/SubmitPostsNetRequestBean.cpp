/*
 * Declares the POST to "submitactivity" and picks its parameters by topic type. The topic's id,
 * name and type come first, then content adds either the voice clip's parameters or the text and
 * pictures. Uploads must be finished before the parameters are built, because only server file ids
 * are read: audioIdFromServer here and photoIdFromServer in each LocalPhoto.
 */
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"

#include <QStringList>

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/IsTopicTypeValid.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LocalPhoto.h"

// Registering a field does not make it a parameter: audioFile is listed here but in none of the
// parameters below.
DEFINE_DECLARED_CLASS(SubmitPostsNetRequestBean, DeclaredObject,
    field("topicId", &SubmitPostsNetRequestBean::topicId_),
    field("topicName", &SubmitPostsNetRequestBean::topicName_),
    field("topicType", &SubmitPostsNetRequestBean::topicType_),
    field("text", &SubmitPostsNetRequestBean::text_),
    field("imageList", &SubmitPostsNetRequestBean::imageList_),
    field("audioFile", &SubmitPostsNetRequestBean::audioFile_),
    field("audioIdFromServer", &SubmitPostsNetRequestBean::audioIdFromServer_),
    field("audioLength", &SubmitPostsNetRequestBean::audioLength_),
    field("audioSpectrum", &SubmitPostsNetRequestBean::audioSpectrum_))

namespace {

// Text and pictures for the text-and-picture topics, the clip for voice topics.
void content(const SubmitPostsNetRequestBean& bean, ParamsBuilder& params) {
  // The early return also leaves out any pictures set on a voice post.
  if (bean.topicType() == TopicTypeEnumVoice) {
    params.optional(QStringLiteral("audioIdFromServer"), QStringLiteral("audio"));
    params.optional(QStringLiteral("audioSpectrum"));
    params.always(QStringLiteral("audioLength"));
    return;
  }
  params.optional(QStringLiteral("text"));
  const QString images = bean.imageIdsFromServer();
  // With no uploaded picture the joined string is empty, and imageList is left out altogether.
  if (!images.isEmpty()) params.put(QStringLiteral("imageList"), images);
}

const bool declaredSubmitPostsNetRequestBean = declareDomainBean<SubmitPostsNetRequestBean>(
    {.path = "submitactivity", .httpMethod = "POST"},
    {Param::required("topicId"),
     Param::required("topicName"),
     Param::with<SubmitPostsNetRequestBean>([](const SubmitPostsNetRequestBean& bean, ParamsBuilder& params) {
       // content treats every type other than voice as text and pictures, so an invalid type has
       // to be caught by this check.
       params.check(IsTopicTypeValid(bean.topicType()), QStringLiteral("入参 topicType 无效."));
     }),
     Param::always("topicType"),
     Param::with<SubmitPostsNetRequestBean>(content)});

}  // namespace

SubmitPostsNetRequestBean::SubmitPostsNetRequestBean(QString topicId, QString topicName, qint64 topicType)
    : topicId_(std::move(topicId)), topicName_(std::move(topicName)), topicType_(topicType) {}

QString SubmitPostsNetRequestBean::imageIdsFromServer() const {
  QStringList ids;
  for (const auto& photo : imageList_) {
    // Null entries and photos without a server id are skipped, so the ids "a", "" and "b" give
    // "a,b" with no empty slot.
    if (photo && !photo->photoIdFromServer().isEmpty()) ids.append(photo->photoIdFromServer());
  }
  return ids.join(QLatin1Char(','));
}
