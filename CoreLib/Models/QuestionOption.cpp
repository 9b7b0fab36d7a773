/*
 * Declares an option's two fields by name, index and title.
 */
#include "CoreLib/Models/QuestionOption.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(QuestionOption, BaseModel,
    field("index", &QuestionOption::index_),
    field("title", &QuestionOption::title_))
