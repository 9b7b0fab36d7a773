/*
 * Checks the Awesome functions that put an overlay in a NavigationBar, fade the bar's elements and
 * shift the bar. The fixture builds a tinted bar with a title and a right button. The background
 * calls create or reuse the overlay, Awesome::overlay looks it up and lt_reset removes it. View
 * properties are checked first, then rendered pixels confirm what really shows.
 */
#include "Platform/UI/Awesome.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The two colours differ clearly, so a single background pixel tells whether the bar's tint or the
// overlay's picture was drawn.
const QColor kTint(0x52, 0xbf, 0xff);
const QColor kPicture(0xff, 0x40, 0x40);

QPixmap picture() {
  QPixmap pixmap(375, 64);
  pixmap.fill(kPicture);
  return pixmap;
}

QImage render(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. White makes whatever the widget leaves undrawn count as
  // light in darkPixels.
  image.fill(Qt::white);
  widget->render(&image);
  return image;
}

// Pixels in the row [top, bottom) of the image darker than mid grey: drawn text.
int darkPixels(const QImage& image, int top, int bottom) {
  // By qGray the tint is 163 and the picture 129, both above the limit of 100, so neither
  // background is counted as text.
  int dark = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  return dark;
}

class AwesomeTest : public ::testing::Test {
 protected:
  AwesomeTest() {
    bar = new NavigationBar(screen.window().contentHost());
    bar->setBarTintColor(kTint);
    bar->show();
    item.setTitle(QStringLiteral("明星主页"));
    right = new Button;
    right->resize(30, 30);
    item.setRightBarButtonItem(new BarButtonItem(right, &item));
    bar->setItem(&item, true);
  }

  QList<QWidget*> overlaySubviews() const {
    // Direct children only, since findChildren otherwise goes down into the picture and the label
    // too. The overlay must exist, as its pointer is not checked here.
    return Awesome::overlay(bar)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  }

  // Declared before item, so it is destroyed after it: members go in reverse order.
  ScreenFixture screen;
  NavigationItem item;
  Button* right = nullptr;
  NavigationBar* bar = nullptr;
};

TEST_F(AwesomeTest, TheOverlayLiesBehindTheContentCoversTheBarAndIsKeptUntilReset) {
  EXPECT_EQ(Awesome::overlay(bar), nullptr);
  Awesome::lt_setBackgroundColor(bar, Qt::green);
  QWidget* overlay = Awesome::overlay(bar);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->geometry(), bar->rect()) << "the bar and the status strip it spans";
  EXPECT_FALSE(View::isUserInteractionEnabled(overlay));
  EXPECT_EQ(View::backgroundColor(overlay), QColor(Qt::green));
  ASSERT_EQ(overlaySubviews().size(), 1);
  auto* barPicture = qobject_cast<ImageView*>(overlaySubviews().first());
  ASSERT_NE(barPicture, nullptr);
  EXPECT_FALSE(barPicture->image().isNull()) << "the app's bar picture";
  EXPECT_EQ(barPicture->geometry(), overlay->rect());

  Awesome::lt_setBackgroundImage(bar, picture(), QStringLiteral("标题"), 1);
  EXPECT_EQ(Awesome::overlay(bar), overlay) << "one overlay per bar, reused";
  // The image form clears the green left by the colour form, although the overlay is the same
  // widget.
  EXPECT_EQ(View::backgroundColor(overlay).alpha(), 0);

  // No Awesome call follows the resize, so the overlay has to follow the bar by itself.
  bar->resize(320, 64);
  EXPECT_EQ(overlay->size(), QSize(320, 64)) << "follows the bar's size";

  // Drawn: the picture, not the bar's tint, and the title and items above it.
  bar->resize(375, 64);
  const QImage drawn = render(bar);
  EXPECT_EQ(drawn.pixelColor(5, 40), kPicture);
  // The overlay's own title label is white, so the dark pixels come from the bar's own content
  // lying above the picture.
  EXPECT_GT(darkPixels(drawn, 20, 64), 20) << "the bar's title shows over the picture";

  NavigationBar other(screen.window().contentHost());
  Awesome::lt_setBackgroundColor(&other, Qt::blue);
  Awesome::lt_reset(bar);
  EXPECT_EQ(Awesome::overlay(bar), nullptr);
  EXPECT_TRUE(bar->backgroundImage().isNull());
  EXPECT_EQ(render(bar).pixelColor(5, 40), kTint) << "the bar's own look returns";
  EXPECT_NE(Awesome::overlay(&other), nullptr) << "another bar keeps its overlay";
  Awesome::lt_reset(bar);  // nothing to take away: harmless
  EXPECT_EQ(Awesome::overlay(bar), nullptr);
}

TEST_F(AwesomeTest, TheImageFormRebuildsPictureAndTitleAtEachAlpha) {
  for (const double alpha : {0.0, 0.35, 0.8, 1.0}) {
    Awesome::lt_setBackgroundImage(bar, picture(), QStringLiteral("明星主页"), alpha);
    const QList<QWidget*> subviews = overlaySubviews();
    // Had the pair from the previous alpha been kept, the second pass would find four subviews.
    ASSERT_EQ(subviews.size(), 2) << "rebuilt, never piled up, at alpha " << alpha;
    auto* image = qobject_cast<ImageView*>(subviews.at(0));
    auto* title = qobject_cast<Label*>(subviews.at(1));
    ASSERT_TRUE(image && title);
    EXPECT_DOUBLE_EQ(View::alpha(image), alpha);
    EXPECT_DOUBLE_EQ(View::alpha(title), alpha);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 375, 64));
    // A margin of 70 on both sides leaves 375 - 140 = 235 for the width.
    EXPECT_EQ(title->geometry(), QRect(70, 32, 375 - 140, 17));
    EXPECT_EQ(title->text(), "明星主页");
    EXPECT_EQ(title->textColor(), QColor(Qt::white));
    EXPECT_TRUE(title->font().bold());
  }
}

TEST_F(AwesomeTest, ElementsFadeAndTheBarMovesInSteps) {
  // Added after the fixture gave the item to the bar, so the bar must pick up the change from the
  // item.
  auto* left = new Button;
  left->resize(30, 30);
  item.setLeftBarButtonItem(new BarButtonItem(left, &item));
  const QList<QWidget*> elements = bar->elementViews();
  ASSERT_EQ(elements.size(), 3) << "left item, right item and the title";
  EXPECT_TRUE(elements.contains(left));
  EXPECT_TRUE(elements.contains(right));

  // Alpha is set outright, not multiplied into the old value: after 0.0 the elements still come
  // back to 1.0.
  for (const double alpha : {0.5, 0.0, 1.0}) {
    Awesome::lt_setElementsAlpha(bar, alpha);
    for (QWidget* view : elements) EXPECT_DOUBLE_EQ(View::alpha(view), alpha) << "at " << alpha;
  }
  Awesome::lt_setElementsAlpha(bar, 0);
  EXPECT_EQ(darkPixels(render(bar), 20, 64), 0) << "a faded title draws nothing";
  Awesome::lt_setElementsAlpha(bar, 1);

  // Each shift counts from the bar's resting place: -64 after -20 gives -64, not -84.
  for (const double y : {-20.0, -64.0, 12.5, 0.0}) {
    Awesome::lt_setTranslationY(bar, y);
    EXPECT_EQ(View::transform(bar), QTransform::fromTranslate(0, y)) << "at " << y;
  }
  // Drawn 20 points higher: the bar's last 20 rows show nothing of it any more.
  Awesome::lt_setTranslationY(bar, -20);
  const QImage shot(screen.saveScreenshot("bar-moved-up"));
  // The screenshot has two pixels per point, hence the doubling.
  auto at = [&](QPoint inBar) { return shot.pixelColor(bar->mapTo(&screen.window(), inBar) * 2); };
  // Points are given in the bar's unshifted place. With the bar 20 higher, y 30 shows its row 50,
  // while y 54 would be row 74, past its height of 64.
  EXPECT_EQ(at(QPoint(5, 30)), kTint);
  EXPECT_NE(at(QPoint(5, 54)), kTint);
}

TEST(NavigationBar, ElementViewsAreTheItemsTitleViewAndTitleButNotTheBackButton) {
  ScreenFixture screen;
  NavigationBar bar(screen.window().contentHost());
  NavigationItem item;
  auto* titleView = new QWidget;
  titleView->resize(100, 30);
  item.setTitleView(titleView);
  // Passing true makes the bar show its back button, so leaving that button out of elementViews is
  // really put to the test.
  bar.setItem(&item, true);
  const QList<QWidget*> views = bar.elementViews();
  EXPECT_TRUE(bar.backButton()->isVisibleTo(&bar));
  EXPECT_FALSE(views.contains(bar.backButton()));
  EXPECT_TRUE(views.contains(titleView));
  EXPECT_EQ(views.size(), 2) << "the title view and the title row";
  // The test made this view and deletes it while the bar still exists; Qt then drops it from its
  // parent's children.
  delete titleView;
}

}  // namespace
