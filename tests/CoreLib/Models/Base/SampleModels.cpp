/*
 * Declares the field tables of three sample models: an author, a post that holds authors singly,
 * in a list and in a map, and a list bean whose items are posts. The chained calls change a
 * field's JSON key, route its value through a setter, or keep it out of JSON and the archive.
 */
#include "SampleModels.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

// The member "id" fills authorId_; nickname and level go by their field names.
DEFINE_DECLARED_CLASS(SampleAuthor, BaseModel,
    field("authorId", &SampleAuthor::authorId_).jsonKey("id"),
    field("nickname", &SampleAuthor::nickname_),
    field("level", &SampleAuthor::level_))

DEFINE_DECLARED_CLASS(SamplePost, ListItem,
    field("postId", &SamplePost::postId_).jsonKey("id"),
    field("title", &SamplePost::title_),
    field("commentNum", &SamplePost::commentNum_).setter(&SamplePost::setCommentNum),
    field("rank", &SamplePost::rank_),
    field("isTop", &SamplePost::isTop_),
    field("score", &SamplePost::score_),
    field("kind", &SamplePost::kind_),
    field("author", &SamplePost::author_),
    field("tippers", &SamplePost::tippers_),
    field("tags", &SamplePost::tags_),
    field("likerIds", &SamplePost::likerIds_),
    field("extra", &SamplePost::extra_),
    field("anything", &SamplePost::anything_),
    field("ratio", &SamplePost::ratio_),
    field("authorsByMonth", &SamplePost::authorsByMonth_),
    field("lastError", &SamplePost::lastError_),
    field("localMark", &SamplePost::localMark_).notFromJson().notArchived())

DEFINE_DECLARED_CLASS(SamplePostList, ListNetRespondBean, itemClass<SamplePost>())
