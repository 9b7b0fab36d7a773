/*
 * Declares a question's four fields by name; options is a list of shared objects.
 */
#include "CoreLib/Models/Question.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(Question, BaseModel,
    field("index", &Question::index_),
    field("title", &Question::title_),
    field("answer", &Question::answer_),
    field("options", &Question::options_))
