#pragma once

#include <QImage>
#include <QString>

// A picked photo made ready to be sent as a picture of the user's (a profile picture, a new topic's
// icon): the picture for the upload, written as a JPEG of quality 0.8 into the upload folder under
// the kind's one file name (replacing an earlier one), and its centred square of 100 points that the
// form shows; or, when something failed, why, for the user, and no file. Plain image and file work,
// safe on any thread.
class PickedPhotoUpload {
 public:
  static constexpr qreal kUploadWidth = 1024;
  static constexpr int kJpegQuality = 80;
  static constexpr qreal kSquareSide = 100;

  bool isValid() const { return errorMessage_.isEmpty(); }
  // For the user, when something failed.
  QString errorMessage() const { return errorMessage_; }
  QString filePath() const { return filePath_; }
  QImage uploadImage() const { return uploadImage_; }
  QImage square() const { return square_; }

 protected:
  PickedPhotoUpload() = default;
  ~PickedPhotoUpload() = default;

  void fail(const QString& errorMessage) { errorMessage_ = errorMessage; }
  // Writes the upload picture as `fileName` into `folder`, made if missing; a missing picture or a
  // failed write is the error `failure`, and no file.
  void writeUploadFile(const QString& folder, const char* fileName, const QString& failure);

  QImage uploadImage_;
  QImage square_;

 private:
  QString errorMessage_;
  QString filePath_;
};
