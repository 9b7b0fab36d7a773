#pragma once

#include <QString>

// What the news content cell reads of a detail model, and the body height it writes back. The
// class NewsDetailViewModel (the news body request) is another thing: this view takes the "I".
class INewsDetailViewModel {
 public:
  virtual ~INewsDetailViewModel() = default;

  virtual QString title() const = 0;
  virtual QString contentURL() const = 0;
  // Points; 0 until the news cell has measured its page.
  virtual double contentActualHeight() const = 0;
  virtual void setContentActualHeight(double contentActualHeight) = 0;
};
