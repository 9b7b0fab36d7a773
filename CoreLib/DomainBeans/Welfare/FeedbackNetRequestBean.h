#pragma once

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"

// The user's feedback: the text and pictures of a post, in no topic.
class FeedbackNetRequestBean : public SubmitPostsNetRequestBean {
  DECLARED_CLASS(FeedbackNetRequestBean)

 public:
  FeedbackNetRequestBean();
};
