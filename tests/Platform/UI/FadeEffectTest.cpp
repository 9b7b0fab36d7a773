#include "Platform/UI/FadeEffect.h"
#include "Platform/UI/View.h"
#include "support/PixelColours/ColourNear.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

// Named, not anonymous: the test files are built together.
namespace fade_effect {

// A white ground with a faded view on it holding two opaque subviews that overlap in x 40..60:
// red on the left, blue on the right. Drawn at device scale 2.
struct FadedPair {
  QWidget ground;
  QWidget* view;
  FadedPair() {
    ground.resize(100, 20);
    View::setBackgroundColor(&ground, Qt::white);
    view = new QWidget(&ground);
    view->setGeometry(0, 0, 100, 20);
    auto* red = new QWidget(view);
    red->setGeometry(0, 0, 60, 20);
    View::setBackgroundColor(red, Qt::red);
    auto* blue = new QWidget(view);
    blue->setGeometry(40, 0, 60, 20);
    View::setBackgroundColor(blue, Qt::blue);
  }
  QColor colourAt(int x) {
    QImage picture(ground.size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    ground.render(&picture);
    return picture.pixelColor(x * 2, 20);
  }
};

struct FadeCase {
  const char* name;
  qreal alpha;
  QColor left, overlap;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadedView : public ::testing::TestWithParam<FadeCase> {};

// The view fades as one picture: where its subviews overlap, the ground shows through the top one
// only, not through both.
TEST_P(FadedView, FadesAsOnePicture) {
  const FadeCase& c = GetParam();
  FadedPair scene;
  View::setAlpha(scene.view, c.alpha);
  EXPECT_EQ(qobject_cast<FadeEffect*>(scene.view->graphicsEffect()) != nullptr, c.alpha < 1);
  EXPECT_TRUE(colourNear(scene.colourAt(20), c.left)) << qPrintable(scene.colourAt(20).name());
  EXPECT_TRUE(colourNear(scene.colourAt(50), c.overlap)) << qPrintable(scene.colourAt(50).name());
}

INSTANTIATE_TEST_SUITE_P(Cases, FadedView,
                         ::testing::Values(FadeCase{"Half", 0.5, QColor(255, 128, 128), QColor(128, 128, 255)},
                                           FadeCase{"Invisible", 0, Qt::white, Qt::white},
                                           FadeCase{"Opaque", 1, Qt::red, Qt::blue}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace fade_effect
