/*
 * Declares the fields of both sample beans under the names by which the builder rules and the
 * dumps refer to them, including the superclass link.
 */
#include "SampleRequestBeans.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(SampleSearchNetRequestBean, ListNetRequestBean,
    field("keyword", &SampleSearchNetRequestBean::keyword_),
    field("type", &SampleSearchNetRequestBean::type_),
    field("ids", &SampleSearchNetRequestBean::ids_),
    field("model", &SampleSearchNetRequestBean::model_))

DEFINE_DECLARED_CLASS(SampleLoginNetRequestBean, DeclaredObject,
    field("phone", &SampleLoginNetRequestBean::phone_))
