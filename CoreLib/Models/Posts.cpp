/*
 * Declares the fields of a post and derives three things from them: the time in whole seconds, the
 * voice clip's levels as numbers, and identity by postsId. The same declaration drives
 * replaceToOther, so a field added to it is copied there too. Equality and hash both rest on
 * postsId and must keep doing so.
 */
#include "CoreLib/Models/Posts.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/JsonValueReading.h"
#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Models/ServerTime.h"

// commentNum names its setter, which turns a count of -1 into 0; the other fields name only their
// members.
DEFINE_DECLARED_CLASS(Posts, ListItem,
    field("postsId", &Posts::postsId_).jsonKey("id"),
    field("postsType", &Posts::postsType_),
    field("publisher", &Posts::publisher_),
    field("time", &Posts::time_),
    field("source", &Posts::source_),
    field("content", &Posts::content_),
    field("imageAlbumList", &Posts::imageAlbumList_),
    field("coverImageUrl", &Posts::coverImageUrl_),
    field("commentNum", &Posts::commentNum_).setter(&Posts::setCommentNum),
    field("topicId", &Posts::topicId_),
    field("topicName", &Posts::topicName_),
    field("topicType", &Posts::topicType_),
    field("title", &Posts::title_),
    field("isRead", &Posts::isRead_),
    field("shareUrl", &Posts::shareUrl_),
    field("tipInfo", &Posts::tipInfo_),
    field("isDistillate", &Posts::isDistillate_),
    field("isTop", &Posts::isTop_),
    field("audioUrl", &Posts::audioUrl_),
    field("audioSpectrum", &Posts::audioSpectrum_),
    field("audioLength", &Posts::audioLength_),
    field("isMxyVisit", &Posts::isMxyVisit_))

qint64 Posts::time() const { return ServerTime::seconds(time_); }

QList<float> Posts::audioSpectrumList() const {
  QList<float> levels;
  // A null text is told from an empty one here, because splitting an empty text still yields one
  // empty piece.
  if (audioSpectrum_.isNull()) return levels;
  const auto pieces = QStringView(audioSpectrum_).split(QLatin1Char(','));
  levels.reserve(pieces.size());
  for (QStringView piece : pieces) levels.append(float(JsonValueReading::realFromText(piece)));
  return levels;
}

// postsId is copied as well, so afterwards this post equals and hashes by the other's id.
void Posts::replaceToOther(const Posts& other) {
  // Exactly the fields Posts declares: createTime belongs to ListItem and stays.
  for (const auto& field : staticClassInfo().ownFields()) field->copy(other, *this);
}

bool Posts::isEqual(const BaseModel* other) const { return ModelIdEquality::isEqual(*this, other, &Posts::postsId); }

size_t Posts::hash() const { return ModelIdEquality::hash(postsId_); }
