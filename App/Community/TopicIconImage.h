#pragma once

#include <QImage>
#include <QString>

class PhotoAsset;

// A picked photo made ready to be a new topic's icon, from the photo's small thumbnail (the full
// picture is never decoded): the thumbnail redrawn 1024 pixels wide with its height in proportion,
// written as a JPEG of quality 0.8 to "topicIcon.jpg" in the upload folder (replacing an earlier
// one), and its centred square at 100 x 100 points for the form to show. Plain image and file work,
// safe on any thread. Picks that race write the file in their order: a pick overtaken by a later
// one that has written already writes nothing and answers an error.
class TopicIconImage {
 public:
  static constexpr qreal kUploadWidth = 1024;
  static constexpr int kJpegQuality = 80;
  static constexpr qreal kSquareSide = 100;
  // The longest side of the thumbnail asked of the library.
  static constexpr int kThumbnailSide = 320;
  static constexpr const char* kFileName = "topicIcon.jpg";

  // A number for a new pick, taken on the main thread as the pick is made: later picks get larger ones.
  static quint64 nextPick();

  // `screenScale` is the main screen's, read on the main thread; `pick` is the pick's nextPick().
  // A null thumbnail or a failed write gives a result with an error and no file.
  static TopicIconImage prepare(const QImage& thumbnail, qreal screenScale, const QString& folder, quint64 pick);
  static TopicIconImage prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder, quint64 pick);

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
