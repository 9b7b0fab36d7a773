#pragma once

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"

class FeedbackNetRespondBean;

// The user's feedback: the text and pictures of a post, in no topic.
class FeedbackNetRequestBean : public SubmitPostsNetRequestBean {
  DECLARED_CLASS(FeedbackNetRequestBean)

 public:
  using Response = FeedbackNetRespondBean;
  FeedbackNetRequestBean();
};
