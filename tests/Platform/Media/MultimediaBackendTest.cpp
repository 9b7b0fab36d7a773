#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/AudioRecorderSettings.h"
#include "Platform/Media/AudioStreamFactory.h"
#include "Platform/Media/MoviePlayerFactory.h"
#include "Platform/Media/Multimedia/AudioCaptureRecorder.h"
#include "Platform/Media/Multimedia/MultimediaAudioStreamFactory.h"
#include "Platform/Media/Multimedia/MultimediaMoviePlayerFactory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Without a factory installed, the media seams reach the Qt Multimedia back end through its own
// library, found and asked by name as the client does.
TEST(MultimediaBackend, TheSeamsWithoutAFactoryMakeTheQtMultimediaOnes) {
  AudioStreamFactory::setCurrent(nullptr);
  MoviePlayerFactory::setCurrent(nullptr);
  EXPECT_NE(dynamic_cast<MultimediaAudioStreamFactory*>(&AudioStreamFactory::current()), nullptr);
  EXPECT_NE(dynamic_cast<MultimediaMoviePlayerFactory*>(&MoviePlayerFactory::current()), nullptr);

  QTemporaryDir folder;
  QString error;
  const std::unique_ptr<AudioRecorder> recorder =
      AudioRecorder::create(folder.filePath(QStringLiteral("voice.caf")), AudioRecorderSettings(), &error);
  ASSERT_NE(recorder, nullptr) << qPrintable(error);
  EXPECT_NE(dynamic_cast<AudioCaptureRecorder*>(recorder.get()), nullptr);
}
