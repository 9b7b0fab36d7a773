#pragma once

#include <QImage>
#include <QString>

// One message worded for one channel. A text a builder leaves unset stays null (isNull()), which
// is not the same as an empty or blank text: the channels are given exactly what was set.
class ShareModel {
 public:
  // The picture the share falls back to: "about.png" of the app's pictures.
  ShareModel();

  // Headline for QQ, QZone and the two WeChat channels; Sina Weibo ignores it.
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  // Body text; for Sina Weibo the whole status.
  QString text() const { return text_; }
  void setText(QString text) { text_ = std::move(text); }
  // Address of a picture on the server.
  QString image() const { return image_; }
  void setImage(QString image) { image_ = std::move(image); }
  // The page the share links to.
  QString targetUrl() const { return targetUrl_; }
  void setTargetUrl(QString targetUrl) { targetUrl_ = std::move(targetUrl); }
  // A ready picture; when set it wins over `image`.
  QImage imageBitmap() const { return imageBitmap_; }
  void setImageBitmap(QImage imageBitmap) { imageBitmap_ = std::move(imageBitmap); }
  QImage defaultImage() const { return defaultImage_; }

 private:
  QString title_;
  QString text_;
  QString image_;
  QString targetUrl_;
  QImage imageBitmap_;
  QImage defaultImage_;
};
