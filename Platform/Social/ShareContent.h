#pragma once

#include <QImage>
#include <QString>

// What one post to a share service carries. A null title or URL resource is not passed at all.
struct ShareContent {
  // The headline of the service's share data (QQ, QZone, both WeChat channels).
  QString title;
  QString text;
  QImage image;
  // A link attached as a URL resource (Sina Weibo).
  QString urlResource;
};
