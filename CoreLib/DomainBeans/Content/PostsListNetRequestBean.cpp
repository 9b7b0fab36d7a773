/*
 * Declares one request class for all kinds of post lists, with the kind deciding path, HTTP
 * method, paging and owner parameter. The create functions build a bean with an empty anchor,
 * because the anchor is looked up in the list cache while the parameters are built. When the
 * answer arrives, its posts are stamped with the request's kind. The params field holds an id
 * whose meaning depends on the kind, such as a star's or a topic's.
 */
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsPaths.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

// Naming ListNetRequestBean as the parent lets checks for that class or a subclass accept this
// bean.
DEFINE_DECLARED_CLASS(PostsListNetRequestBean, ListNetRequestBean,
    field("type", &PostsListNetRequestBean::type_),
    field("params", &PostsListNetRequestBean::params_))

namespace {

// The star's and a topic's lists cannot be asked for without their id.
void requireOwnerId(const PostsListNetRequestBean& bean, ParamsBuilder& params) {
  const bool needsId = bean.type() == PostsTypeEnumStar || bean.type() == PostsTypeEnumTopic;
  // The condition reads: either the kind needs no id, or an id is present. A news list with empty
  // params passes, a star list with empty params is refused.
  params.check(!needsId || !bean.params().isEmpty(), QStringLiteral("Star/Topic params 不能为空!"));
}

// The anchor of the list cached for this kind: news to fans' posts under tags 2 to 5, a topic's
// posts under tag 6 by topic id; the other kinds page without anchor.
QString cachedAnchor(const PostsListNetRequestBean& bean) {
  // Adding the kind to the news tag works only while kinds and cache tags run in the same order
  // without gaps: fans' posts are kind 3, and 3 + 2 gives tag 5.
  if (bean.type() >= PostsTypeEnumNews && bean.type() <= PostsTypeEnumFans)
    return ListAnchors::listAnchorIdByTag(int(bean.type()) + CacheTagEnumNewsPostsList, bean.direction());
  // Each topic has its own cached list, so the topic id is needed to pick the right anchor.
  if (bean.type() == PostsTypeEnumTopic)
    return ListAnchors::listAnchorIdByTag(CacheTagEnumTopicPostsList, bean.direction(), bean.params());
  // An empty anchor makes ParamsBuilder::anchor add neither "time" nor "forward".
  return QString();
}

void anchorAndOwner(const PostsListNetRequestBean& bean, ParamsBuilder& params) {
  // The anchor comes from the cache, not from the bean's own anchorId(), so an id passed to the
  // constructor does not reach these parameters.
  params.anchor(cachedAnchor(bean), bean.direction());
  // The star's id replaces the logged-in user's public userId.
  if (bean.type() == PostsTypeEnumStar) params.put(QStringLiteral("userId"), bean.params());
  // Pinned posts are selected by topic id too, though they page without an anchor.
  if (bean.type() == PostsTypeEnumTopic || bean.type() == PostsTypeEnumTopicTop)
    params.put(QStringLiteral("topicId"), bean.params());
}

// Every post of the answer takes the request's kind; a pinned-posts answer is pinned throughout.
void complement(const PostsListNetRequestBean& request, PostsListNetRespondBean& respond) {
  for (const auto& posts : respond.listOf<Posts>()) {
    // Gives each post the kind that later code reads from it, for example to find its comment
    // type.
    posts->setPostsType(PostsTypeEnum(request.type()));
    // Other kinds keep the pinned flag that came with the answer.
    if (request.type() == PostsTypeEnumTopicTop) posts->setIsTop(true);
  }
}

// Neither path nor method is fixed here; both are worked out from the bean for each request. If
// requireOwnerId refuses, the values from anchorAndOwner are not sent, whichever of the two runs
// first.
const bool declaredPostsListNetRequestBean = declareDomainBean<PostsListNetRequestBean>(
    {.pathForNetRequestBean = byNetRequestBean<PostsListNetRequestBean, QString>(
         [](const PostsListNetRequestBean& b) { return PostsPaths::listPath(b.type()); }),
     .httpMethodForNetRequestBean =
         byNetRequestBean<PostsListNetRequestBean, QString>([](const PostsListNetRequestBean& b) {
           // Only a topic's own list uses POST; its pinned posts are fetched with PUT like the
           // rest.
           return b.type() == PostsTypeEnumTopic ? QStringLiteral("POST") : QStringLiteral("PUT");
         }),
     .netRespondBeanComplement = complementOf<PostsListNetRequestBean, PostsListNetRespondBean>(complement)},
    {Param::with<PostsListNetRequestBean>(requireOwnerId), Param::with<PostsListNetRequestBean>(anchorAndOwner)});

std::shared_ptr<PostsListNetRequestBean> make(ListRequestDirectionEnum direction, qint64 type,
                                              const QString& params) {
  // The empty first argument is the anchor, which cachedAnchor supplies later.
  return std::make_shared<PostsListNetRequestBean>(QString(), direction, type, params);
}

}  // namespace

PostsListNetRequestBean::PostsListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction, qint64 type,
                                                 QString params)
    : ListNetRequestBean(std::move(anchorId), direction), type_(type), params_(std::move(params)) {}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(
    ListRequestDirectionEnum direction) {
  // A news list has no owner, so params stays empty.
  return make(direction, PostsTypeEnumNews, QStringLiteral(""));
}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createImagesPostsListNetRequestBeanWithListRequestDirection(
    ListRequestDirectionEnum direction) {
  return make(direction, PostsTypeEnumImages, QStringLiteral(""));
}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createStarPostsListNetRequestBeanWithListRequestDirection(
    ListRequestDirectionEnum direction, const QString& starId) {
  // The star's id must not be empty, or requireOwnerId refuses the request when its parameters are
  // built.
  return make(direction, PostsTypeEnumStar, starId);
}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createUserPostsListNetRequestBeanWithListRequestDirection(
    ListRequestDirectionEnum direction, const QString& userId) {
  return make(direction, PostsTypeEnumFans, userId);
}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(
    ListRequestDirectionEnum direction, const QString& topicId) {
  // The topic id serves twice: as the "topicId" parameter and as the key to the topic's cached
  // anchor.
  return make(direction, PostsTypeEnumTopic, topicId);
}

std::shared_ptr<PostsListNetRequestBean>
PostsListNetRequestBean::createTopicTopPostsListNetRequestBeanWithTopicId(
    const QString& topicId) {
  // The direction is a mere filler, since without an anchor no "forward" value is sent.
  return make(ListRequestDirectionEnumRefresh, PostsTypeEnumTopicTop, topicId);
}
