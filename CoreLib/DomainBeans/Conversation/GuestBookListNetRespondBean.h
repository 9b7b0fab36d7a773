#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class GuestBook;

// A page of entries and the board's number of entries.
class GuestBookListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(GuestBookListNetRespondBean)

 public:
  GuestBookListNetRespondBean() = default;

  qint64 total() const { return total_; }

 private:
  qint64 total_ = 0;
};
