#pragma once

#include "App/Share/InvitationShareModel.h"
#include "App/Share/NameplateShareModel.h"
#include "App/Share/WelfareDetailShareFields.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"

#include <memory>
#include <variant>

// The object a share is made from, as the share panel's opener hands it over; empty until it does.
using ShareDomainModel =
    std::variant<std::monostate, std::shared_ptr<Posts>, std::shared_ptr<Topic>,
                 std::shared_ptr<WelfareDetailShareFields>, std::shared_ptr<NameplateShareModel>,
                 std::shared_ptr<InvitationShareModel>>;
