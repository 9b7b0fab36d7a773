#pragma once

#include <QString>

// The analytics kit: a session started with the app key and a reporting policy, and page views.
class IAnalyticsKit {
 public:
  struct Configuration {
    QString appKey;
    int reportPolicy = 0;
  };

  virtual ~IAnalyticsKit() = default;

  virtual void startWithConfigure(const Configuration& configuration) = 0;
  virtual void beginLogPageView(const QString& pageName) = 0;
  virtual void endLogPageView(const QString& pageName) = 0;
};
