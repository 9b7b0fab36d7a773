#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"
#include "support/PixelColours/ColourNear.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsEffect>
#include <QPainter>

#include <functional>

namespace {

const QColor kGround(Qt::red);
const QColor kViewBackground(Qt::blue);
const QColor kGreenPicture(Qt::green);

// An 8 x 8 picture of kGreenPicture; with `transparentHalf`, its right half is clear.
QImage pictureOf(bool transparentHalf) {
  QImage image(8, 8, transparentHalf ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  image.fill(kGreenPicture);
  if (transparentHalf) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(4, 0, 4, 8, Qt::transparent);
  }
  return image;
}

QColor mix(const QColor& over, const QColor& under, qreal alpha) {
  return QColor::fromRgbF(float(over.redF() * alpha + under.redF() * (1 - alpha)),
                          float(over.greenF() * alpha + under.greenF() * (1 - alpha)),
                          float(over.blueF() * alpha + under.blueF() * (1 - alpha)));
}

// A 100 x 100 ground of kGround with the image view over all of it, drawn at device scale 2.
struct PictureScene {
  QWidget ground;
  ImageView* view;
  PictureScene() : view(new ImageView(&ground)) {
    ground.resize(100, 100);
    View::setBackgroundColor(&ground, kGround);
    view->setGeometry(0, 0, 100, 100);
    View::setBackgroundColor(view, kViewBackground);
  }
  QImage picture() {
    QImage picture(ground.size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    ground.render(&picture);
    return picture;
  }
  QColor colourAt(QPoint point) { return picture().pixelColor(point * 2); }
};

struct FadeCase {
  const char* name;
  bool transparentHalf;
  ViewContentMode mode;
  bool withSubview;
  // Whether the view fades without an opacity effect.
  bool drawsOwnAlpha;
  // What the faded view shows at (20, 50) and at (80, 50), before the ground shows through.
  QColor left, right;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class ImageViewFade : public ::testing::TestWithParam<FadeCase> {};

// Whichever way it fades, the view looks as the whole view at that alpha over what lies beneath.
TEST_P(ImageViewFade, LooksAsTheWholeViewAtThatAlpha) {
  const FadeCase& c = GetParam();
  PictureScene scene;
  scene.view->setImage(pictureOf(c.transparentHalf));
  scene.view->setContentMode(c.mode);
  if (c.withSubview) (new QWidget(scene.view))->setGeometry(0, 0, 1, 1);
  View::setAlpha(scene.view, 0.5);
  EXPECT_EQ(scene.view->graphicsEffect() == nullptr, c.drawsOwnAlpha);
  EXPECT_DOUBLE_EQ(View::alpha(scene.view), 0.5);
  const QImage picture = scene.picture();
  picture.save(QDir(TestEnvironment::artifactsFolder()).filePath(QStringLiteral("ImageViewFade_%1.png").arg(QLatin1String(c.name))));
  const QColor left = picture.pixelColor(40, 100), right = picture.pixelColor(160, 100);
  EXPECT_TRUE(colourNear(left, mix(c.left, kGround, 0.5))) << qPrintable(left.name());
  EXPECT_TRUE(colourNear(right, mix(c.right, kGround, 0.5))) << qPrintable(right.name());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageViewFade,
    ::testing::Values(
        FadeCase{"OpaquePictureCoveringTheView", false, ViewContentModeScaleAspectFill, false, true, kGreenPicture, kGreenPicture},
        FadeCase{"PictureWithClearPixels", true, ViewContentModeScaleToFill, false, false, kGreenPicture, kViewBackground},
        FadeCase{"PictureLeavingPartOfTheViewBare", false, ViewContentModeCenter, false, false, kViewBackground,
                 kViewBackground},
        FadeCase{"ViewWithASubview", false, ViewContentModeScaleToFill, true, false, kGreenPicture, kGreenPicture}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// A change that ends what drawing its own alpha needs hands the fade to the effect, and alpha 1
// shows the view and its background as before the fade.
TEST(ImageViewFadeHandOver, TheEffectTakesOverAndAlphaOneRestoresTheView) {
  PictureScene scene;
  scene.view->setImage(pictureOf(false));
  View::setAlpha(scene.view, 0.5);
  ASSERT_EQ(scene.view->graphicsEffect(), nullptr);

  scene.view->setImage(pictureOf(true));
  EXPECT_NE(scene.view->graphicsEffect(), nullptr);
  EXPECT_TRUE(colourNear(scene.colourAt({80, 50}), mix(kViewBackground, kGround, 0.5)));

  View::setAlpha(scene.view, 1);
  EXPECT_EQ(scene.view->graphicsEffect(), nullptr);
  EXPECT_TRUE(scene.view->autoFillBackground());
  EXPECT_TRUE(colourNear(scene.colourAt({80, 50}), kViewBackground));
  EXPECT_TRUE(colourNear(scene.colourAt({20, 50}), kGreenPicture));
}

}  // namespace
