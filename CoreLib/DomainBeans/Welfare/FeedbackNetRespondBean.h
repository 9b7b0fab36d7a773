#pragma once

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"

// The answer to feedback, shaped like a post's.
class FeedbackNetRespondBean : public SubmitPostsNetRespondBean {
  DECLARED_CLASS(FeedbackNetRespondBean)

 public:
  FeedbackNetRespondBean() = default;
};
