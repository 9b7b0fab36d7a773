/*
 * Decides whether a post's text is long enough to count.
 */
#include "App/Community/PublishPostsViewModel.h"

#include "CoreLib/Utils/StringHelper.h"

bool PublishPostsViewModel::isValidInputText(const QString& text) { return Helper::trimSpaceAndEnter(text).size() > 1; }
