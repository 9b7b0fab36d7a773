#pragma once

#include "App/Widgets/PickedPhotoUpload.h"

class PhotoAsset;

// A picked photo made ready to be a new topic's icon, from the photo's small thumbnail (the full
// picture is never decoded): the thumbnail redrawn 1024 pixels wide with its height in proportion,
// written to "topicIcon.jpg", and its centred square at 100 x 100 points for the form to show.
// Picks that race write the file in their order: a pick overtaken by a later one that has written
// already writes nothing and answers an error.
class TopicIconImage : public PickedPhotoUpload {
 public:
  // The longest side of the thumbnail asked of the library.
  static constexpr int kThumbnailSide = 320;
  static constexpr const char* kFileName = "topicIcon.jpg";

  // A number for a new pick, taken on the main thread as the pick is made: later picks get larger ones.
  static quint64 nextPick();

  // `screenScale` is the main screen's, read on the main thread; `pick` is the pick's nextPick().
  // A null thumbnail or a failed write gives a result with an error and no file.
  static TopicIconImage prepare(const QImage& thumbnail, qreal screenScale, const QString& folder, quint64 pick);
  static TopicIconImage prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder, quint64 pick);
};
