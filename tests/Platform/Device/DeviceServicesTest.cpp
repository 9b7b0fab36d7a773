#include "Platform/Device/HapticFeedback.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Device/URLOpener.h"
#include "Platform/Runtime/Log.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class LogLines {
 public:
  LogLines() { previous_ = Log::setSink([this](const QString& line) { lines << line; }); }
  ~LogLines() { Log::setSink(previous_); }
  QStringList lines;

 private:
  Log::Sink previous_;
};

TEST(URLOpener, OpensOnlyHttpAndHttpsAddressesWithAHost) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"http://example.org/page", true},   {"https://example.org/a?b=c", true}, {"HTTPS://EXAMPLE.ORG", true},
      {"itms-apps://itunes.example/app", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
      {"oc-js://share", false},            {"http://", false},                   {"", false},
      {"mailto:someone@example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    QList<QUrl> handed;
    URLOpener::ScopedHandler seam([&](const QUrl& url) {
      handed << url;
      return true;
    });
    LogLines log;
    EXPECT_EQ(URLOpener::openURL(QUrl(c.address)), c.opened);
    EXPECT_EQ(handed.size(), c.opened ? 1 : 0) << "refused addresses never reach the system";
    EXPECT_EQ(log.lines.size(), c.opened ? 0 : 1) << "a refusal says so in the log";
  }
}

TEST(URLOpener, ReportsWhatTheSystemAnswered) {
  URLOpener::ScopedHandler seam([](const QUrl&) { return false; });
  EXPECT_FALSE(URLOpener::openURL(QUrl("https://example.org")));
}

TEST(Pasteboard, CarriesTextAndPicturesThroughTheSystemClipboard) {
  Pasteboard& pasteboard = Pasteboard::generalPasteboard();
  pasteboard.setString(QString::fromUtf8("https://example.org/话题/1"));
  EXPECT_EQ(pasteboard.string(), QString::fromUtf8("https://example.org/话题/1"));

  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  pasteboard.setImage(image);
  const QImage back = pasteboard.image();
  ASSERT_EQ(back.size(), QSize(4, 3));
  EXPECT_EQ(back.pixelColor(1, 1), QColor(10, 200, 30));
}

TEST(HapticFeedback, VibratingOnlyWritesALogLine) {
  LogLines log;
  HapticFeedback::vibrate();
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].contains("vibrate"));
}

}  // namespace
