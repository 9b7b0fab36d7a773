/*
 * Binds the answer's "newsHtmlString" field to the member holding the page.
 */
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(NewsHtmlContentNetRespondBean, BaseModel,
    field("newsHtmlString", &NewsHtmlContentNetRespondBean::newsHtmlString_))
