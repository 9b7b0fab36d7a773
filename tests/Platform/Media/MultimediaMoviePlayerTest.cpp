// How the movie player on Qt Multimedia takes frames from its sink. The real back end hands each frame
// over on the main thread against a deadline and fails the whole pipeline when the handover outlasts
// it, so the handover must stay short whatever the main thread is busy with: it only keeps the frame,
// and the view gets the image from the event loop.
#include "Platform/Media/MovieFrameView.h"
#include "Platform/Media/Multimedia/MultimediaMoviePlayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>

namespace {

QVideoFrame solidFrame(QSize size, QColor colour) {
  QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRX8888));
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  const quint32 pixel = QColor(colour).rgb();
  for (int y = 0; y < size.height(); ++y) {
    uchar* line = frame.bits(0) + y * frame.bytesPerLine(0);
    for (int x = 0; x < size.width(); ++x) std::memcpy(line + 4 * x, &pixel, 4);
  }
  frame.unmap();
  return frame;
}

TEST(MultimediaMoviePlayer, TheViewGetsTheNewestHandedOverFrameFromTheEventLoop) {
  MultimediaMoviePlayer player{QUrl()};
  auto* view = qobject_cast<MovieFrameView*>(player.view());
  ASSERT_NE(view, nullptr);
  QVideoSink* sink = player.videoSink();
  ASSERT_NE(sink, nullptr);

  const QVideoFrame red = solidFrame(QSize(32, 18), Qt::red);
  ASSERT_TRUE(red.isValid());
  sink->setVideoFrame(red);
  EXPECT_TRUE(view->frame().isNull()) << "the handover made the image itself";
  QCoreApplication::processEvents();
  ASSERT_EQ(view->frame().size(), QSize(32, 18));
  EXPECT_EQ(view->frame().pixelColor(5, 5), QColor(Qt::red));

  // Frames handed over faster than the loop runs: the picture stays until the loop shows the last
  // one, and an empty handover between them changes nothing.
  sink->setVideoFrame(solidFrame(QSize(16, 9), Qt::green));
  sink->setVideoFrame(QVideoFrame());
  sink->setVideoFrame(solidFrame(QSize(64, 36), Qt::blue));
  EXPECT_EQ(view->frame().size(), QSize(32, 18));
  QCoreApplication::processEvents();
  ASSERT_EQ(view->frame().size(), QSize(64, 36));
  EXPECT_EQ(view->frame().pixelColor(5, 5), QColor(Qt::blue));
  sink->setVideoFrame(QVideoFrame());
  QCoreApplication::processEvents();
  EXPECT_EQ(view->frame().size(), QSize(64, 36)) << "an empty frame cleared the picture";
}

}  // namespace
