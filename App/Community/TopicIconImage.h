#pragma once

#include <QImage>
#include <QString>

class PhotoAsset;

// A picked photo made ready to be a new topic's icon, from the photo's small thumbnail (the full
// picture is never decoded): the thumbnail redrawn 1024 pixels wide with its height in proportion,
// written as a JPEG of quality 0.8 to "topicIcon.jpg" in the upload folder (replacing an earlier
// one), and its centred square at 100 x 100 points for the form to show. Plain image and file work,
// safe on any thread.
class TopicIconImage {
 public:
  static constexpr qreal kUploadWidth = 1024;
  static constexpr int kJpegQuality = 80;
  static constexpr qreal kSquareSide = 100;
  // The longest side of the thumbnail asked of the library.
  static constexpr int kThumbnailSide = 320;
  static constexpr const char* kFileName = "topicIcon.jpg";

  // `screenScale` is the main screen's, read on the main thread. A null thumbnail or a failed write
  // gives a result with an error and no file.
  static TopicIconImage prepare(const QImage& thumbnail, qreal screenScale, const QString& folder);
  static TopicIconImage prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder);

  bool isValid() const { return errorMessage_.isEmpty(); }
  QString errorMessage() const { return errorMessage_; }
  QString filePath() const { return filePath_; }
  QImage uploadImage() const { return uploadImage_; }
  QImage square() const { return square_; }

 private:
  QString errorMessage_;
  QString filePath_;
  QImage uploadImage_;
  QImage square_;
};
