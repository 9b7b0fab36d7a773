#include "Platform/UI/ImageView.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsEffect>
#include <QPainter>

// Named, not anonymous: the test files are built together.
namespace image_view_corners {

constexpr qreal kScale = 2;

// A picture with detail up to its edges, so that a corner cut or a shifted picture shows.
QImage stripes() {
  QImage image(96, 64, QImage::Format_RGB32);
  QPainter painter(&image);
  for (int x = 0; x < image.width(); x += 8) painter.fillRect(x, 0, 8, image.height(), QColor::fromHsv(x * 3 % 360, 200, 230));
  painter.fillRect(0, 28, image.width(), 8, Qt::white);
  return image;
}

// The same picture drawn by a view the layer must cut itself.
class PlainPicture : public QWidget {
 public:
  explicit PlainPicture(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ImageView::imageRectForContentMode(ViewContentModeScaleAspectFill, image_.size(), QRectF(rect())),
                      image_);
  }

 private:
  QImage image_;
};

void round(QWidget* view, qreal radius) {
  View::layer(view)->setCornerRadius(radius);
  View::layer(view)->setMasksToBounds(true);
}

QImage render(QWidget& host) {
  QImage image(host.size() * kScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kScale);
  image.fill(Qt::transparent);
  host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      differing += qAbs(p.red() - q.red()) > tolerance || qAbs(p.green() - q.green()) > tolerance ||
                   qAbs(p.blue() - q.blue()) > tolerance || qAbs(p.alpha() - q.alpha()) > tolerance;
    }
  return differing;
}

// A rounded, clipping layer over a picture view lets the view cut its own corners: it looks as the
// layer's cut does (the smooth edge included), with no effect and no widget mask; a subview hands
// the cutting back to the layer, which cuts the subview too.
TEST(ImageViewCorners, CutsItsOwnCornersAsTheLayerWouldUntilItHasASubview) {
  for (const qreal radius : {20.0, 6.0, 40.0}) {
    QWidget host;
    host.resize(100, 60);
    auto* own = new ImageView(&host);
    own->setGeometry(5, 10, 40, 40);
    own->setContentMode(ViewContentModeScaleAspectFill);
    own->setImage(stripes());
    round(own, radius);
    auto* plain = new PlainPicture(stripes(), &host);
    plain->setGeometry(55, 10, 40, 40);
    round(plain, radius);

    EXPECT_FALSE(own->graphicsEffect()->isEnabled()) << radius;
    EXPECT_TRUE(own->mask().isEmpty()) << radius;
    ASSERT_TRUE(plain->graphicsEffect()->isEnabled());
    const QImage image = render(host);
    const QImage ownPicture = image.copy(QRect(QPoint(5, 10) * kScale, QSize(40, 40) * kScale));
    const QImage layerPicture = image.copy(QRect(QPoint(55, 10) * kScale, QSize(40, 40) * kScale));
    EXPECT_EQ(differingPixels(ownPicture, layerPicture, 24), 0) << "radius " << radius;
    EXPECT_EQ(ownPicture.pixelColor(0, 0).alpha(), 0) << "the corner is cut";
    if (radius == 20.0) image.save(QDir(TestEnvironment::artifactsFolder()).filePath("ImageView_OwnCorners.png"));

    auto* badge = new QWidget(own);
    badge->setGeometry(own->rect());
    View::setBackgroundColor(badge, Qt::red);
    badge->show();
    EXPECT_TRUE(own->graphicsEffect()->isEnabled()) << "the layer cuts the subview as well";
    const QImage withBadge = render(host);
    EXPECT_EQ(withBadge.pixelColor(QPoint(5, 10) * kScale).alpha(), 0);
    EXPECT_EQ(withBadge.pixelColor(QPoint(25, 30) * kScale), QColor(Qt::red));
    delete badge;
    EXPECT_FALSE(own->graphicsEffect()->isEnabled()) << "back to its own cutting";
  }
}

// A background colour is drawn by the view as well, cut round with the picture: while the picture
// loads the view shows a rounded patch of the colour, as the layer would round it, and a picture with
// transparent parts shows the colour through them. No square fill shows in the cut corners.
TEST(ImageViewCorners, DrawsItsBackgroundColourCutRoundWithThePicture) {
  QWidget host;
  host.resize(100, 60);
  auto* own = new ImageView(&host);
  own->setGeometry(5, 10, 40, 40);
  View::setBackgroundColor(own, Qt::blue);
  round(own, 20);
  auto* layerCut = new QWidget(&host);
  layerCut->setGeometry(55, 10, 40, 40);
  View::setBackgroundColor(layerCut, Qt::blue);
  round(layerCut, 20);

  EXPECT_FALSE(own->graphicsEffect()->isEnabled());
  EXPECT_FALSE(own->autoFillBackground());
  ASSERT_TRUE(layerCut->graphicsEffect()->isEnabled());
  const QImage loading = render(host);
  const QImage ownPatch = loading.copy(QRect(QPoint(5, 10) * kScale, QSize(40, 40) * kScale));
  const QImage layerPatch = loading.copy(QRect(QPoint(55, 10) * kScale, QSize(40, 40) * kScale));
  EXPECT_EQ(differingPixels(ownPatch, layerPatch, 24), 0);
  EXPECT_EQ(ownPatch.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(ownPatch.pixelColor(QPoint(20, 20) * kScale), QColor(Qt::blue));

  QImage leftHalf(40, 40, QImage::Format_ARGB32_Premultiplied);
  leftHalf.fill(Qt::transparent);
  QPainter(&leftHalf).fillRect(0, 0, 20, 40, Qt::red);
  own->setImage(leftHalf);
  const QImage shown = render(host);
  EXPECT_EQ(shown.pixelColor(QPoint(15, 30) * kScale), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(QPoint(35, 30) * kScale), QColor(Qt::blue)) << "the colour shows through";
  EXPECT_EQ(shown.pixelColor(QPoint(5, 10) * kScale).alpha(), 0) << "the corner is cut";

  View::setBackgroundColor(own, QColor());
  EXPECT_EQ(render(host).pixelColor(QPoint(35, 30) * kScale).alpha(), 0) << "the colour taken away";
}

// Views share their cut pictures: views of one picture that differ in size, content mode or radius
// each still show their own cut, as the layer would cut them; a picture changed since shows anew.
TEST(ImageViewCorners, ViewsOfOnePictureEachShowTheirOwnCut) {
  struct Case {
    const char* name;
    QSize size;
    ViewContentMode mode;
    qreal radius;
  };
  const Case cases[] = {
      {"the first", {40, 40}, ViewContentModeScaleAspectFill, 20},
      {"the same again", {40, 40}, ViewContentModeScaleAspectFill, 20},
      {"another radius", {40, 40}, ViewContentModeScaleAspectFill, 8},
      {"another size", {30, 40}, ViewContentModeScaleAspectFill, 8},
      {"another mode", {30, 40}, ViewContentModeScaleToFill, 8},
  };
  QImage picture = stripes();
  for (bool changed : {false, true}) {
    if (changed) picture.fill(Qt::darkGreen);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (changed ? ", the picture changed" : ""));
      QWidget host;
      host.resize(100, 60);
      const auto view = [&](int left) {
        auto* view = new ImageView(&host);
        view->setGeometry(QRect(QPoint(left, 10), c.size));
        view->setContentMode(c.mode);
        view->setImage(picture);
        round(view, c.radius);
        return view;
      };
      view(5);
      ImageView* reference = view(55);
      // A subview makes the layer cut the reference.
      (new QWidget(reference))->show();
      ASSERT_TRUE(reference->graphicsEffect()->isEnabled());
      const QImage image = render(host);
      const QImage ownPicture = image.copy(QRect(QPoint(5, 10) * kScale, c.size * kScale));
      const QImage layerPicture = image.copy(QRect(QPoint(55, 10) * kScale, c.size * kScale));
      EXPECT_EQ(differingPixels(ownPicture, layerPicture, 24), 0);
    }
  }
}

}  // namespace image_view_corners
