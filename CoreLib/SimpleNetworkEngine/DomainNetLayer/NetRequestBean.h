#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

// Request beans are declared objects. The engine reads nothing of a bean but its class name, which
// selects the operation: the text before "NetRequestBean" is the operation's prefix
// ("PostsListNetRequestBean" -> "PostsList"). The operation's parameter builder reads the fields.
using NetRequestBean = DeclaredObject;
using NetRequestBeanPtr = std::shared_ptr<DeclaredObject>;
