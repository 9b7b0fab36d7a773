/*
 * Declares the fields of a message, translating the server's comment type into a kind of post
 * while JSON is read. Equality and hash both rest on messageId, so they must be changed together,
 * and a message's id should not change while it is a key in a hash container.
 */
#include "CoreLib/Models/Message.h"

#include "CoreLib/DomainBeans/CommentTypeEnum.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/JsonValueReading.h"
#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Models/ServerTime.h"

namespace {
// Any number other than the news and gallery types, unknown ones included, counts as a fans' post.
PostsTypeEnum postsTypeFromCommentType(qint64 commentType) {
  if (commentType == CommentTypeEnumNews) return PostsTypeEnumNews;
  if (commentType == CommentTypeEnumGallery) return PostsTypeEnumImages;
  return PostsTypeEnumFans;
}
}  // namespace

DEFINE_DECLARED_CLASS(Message, ListItem,
    field("messageId", &Message::messageId_).jsonKey("id"),
    field("messageType", &Message::messageType_),
    field("commentId", &Message::commentId_),
    field("postsId", &Message::postsId_),
    field("publisher", &Message::publisher_),
    field("commentPublishTime", &Message::commentPublishTime_),
    field("commentContent", &Message::commentContent_),
    field("postsContent", &Message::postsContent_),
    field("postsImageUrl", &Message::postsImageUrl_),
    field("status", &Message::status_),
    // The server sends the comment type; the message keeps the kind of post it names.
    field("postsType", &Message::postsType_).jsonKey("commentType").fromJson([](Message& message, const QJsonValue& value) {
      // Left unset here, so it may be read only after toInteger has succeeded. When that fails,
      // postsType_ keeps its earlier value, which is news in a new message.
      qint64 commentType;
      if (JsonValueReading::toInteger(value, commentType)) message.postsType_ = postsTypeFromCommentType(commentType);
    }))

qint64 Message::commentPublishTime() const { return ServerTime::seconds(commentPublishTime_); }

bool Message::isEqual(const BaseModel* other) const {
  return ModelIdEquality::isEqual(*this, other, &Message::messageId);
}

// Messages without an id all hash to 31 yet stay unequal to one another when the id is null.
size_t Message::hash() const { return ModelIdEquality::hash(messageId_); }
