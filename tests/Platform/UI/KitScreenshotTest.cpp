// Every view of the kit on one phone screen at device scale 2, kept as kit-all-views.png: what a
// person checks by eye (CJK drawn, nothing clipped, hairlines visible), with a few pixels pinned.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/AttributedString.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CircularProgressView.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The host goes last because widget constructors take their parent there; other arguments come
// before it. The explicit show is needed for a child added to a parent that is already visible,
// which Qt leaves hidden.
template <class T, class... Args>
T* place(QWidget* host, QRect frame, Args&&... args) {
  auto* view = new T(std::forward<Args>(args)..., host);
  view->setGeometry(frame);
  view->show();
  return view;
}

// A picture with four coloured quarters, 2 device pixels a point.
QImage quarters(QSize points) {
  // Twice the points in pixels, with the ratio set before painting, so the painter below works in
  // points: 120 by 80 points make 240 by 160 pixels.
  QImage image(points * 2, QImage::Format_ARGB32);
  image.setDevicePixelRatio(2);
  QPainter painter(&image);
  // A QRectF, because QRect::right() and bottom() lie one short of the real edge. Here 120 by 80
  // points split exactly at (60, 40).
  const QRectF all{QPointF(0, 0), QSizeF(points)};
  painter.fillRect(QRectF(all.topLeft(), all.center()), QColor(0xff, 0x8a, 0x65));
  painter.fillRect(QRectF(QPointF(all.center().x(), 0), QPointF(all.right(), all.center().y())), QColor(0x42, 0xb8, 0xff));
  painter.fillRect(QRectF(QPointF(0, all.center().y()), QPointF(all.center().x(), all.bottom())), QColor(0x6b, 0xd0, 0x7c));
  painter.fillRect(QRectF(all.center(), all.bottomRight()), QColor(0xff, 0xc8, 0x3d));
  return image;
}

// Places the views in the coordinates of the content host, lets time pass, takes the shot and then
// reads single pixels from it. The pinned points depend on the frames given here, so moving a view
// means working out its points again.
TEST(KitScreenshot, EveryViewOfTheKitOnOneScreen) {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  View::setBackgroundColor(host, QColor(0xf2, 0xf2, 0xf2));

  // A round avatar with a white hairline ring, on a dark card with a shadow.
  auto* card = place<QWidget>(host, QRect(16, 30, 160, 80));
  View::setBackgroundColor(card, QColor(0x33, 0x33, 0x44));
  View::layer(card)->setCornerRadius(8);
  View::layer(card)->setShadowOpacity(0.5);
  View::layer(card)->setShadowOffset(QSizeF(0, 3));
  auto* avatar = place<QWidget>(card, QRect(12, 10, 60, 60));
  View::setBackgroundColor(avatar, QColor(0xff, 0x8a, 0x65));
  // Half of the 60-point side, which makes the avatar a circle.
  View::layer(avatar)->setCornerRadius(30);
  View::layer(avatar)->setMasksToBounds(true);
  // Half a point is one device pixel at scale 2.
  View::layer(avatar)->setBorderWidth(0.5);
  View::setBorderColor(avatar, Qt::white);
  auto* initial = place<Label>(avatar, avatar->rect());
  initial->setAlignment(Qt::AlignCenter);
  initial->setText("星");
  auto* name = place<Label>(card, QRect(80, 28, 76, 24));
  name->setText("鲜花榜");
  name->setTextColor(Qt::white);

  // A welfare progress bar: a gradient fill over a rounded track, 40% along.
  auto* track = place<QWidget>(host, QRect(192, 50, 160, 10));
  View::setBackgroundColor(track, QColor(0xdd, 0xdd, 0xdd));
  View::layer(track)->setCornerRadius(5);
  View::layer(track)->setMasksToBounds(true);
  // 64 of the track's 160 points are the 40%. In the host the fill ends at x = 192 + 64 = 256,
  // well before the track pixel pinned at 300.
  auto* fill = place<GradientLayer>(track, QRect(0, 0, 64, 10));
  fill->setColors({QColor("#6BD0FC"), QColor("#42B8FF")});
  // Start and end share the same y, so the colours change from left to right only.
  fill->setStartPoint({0, 1});
  fill->setEndPoint({1, 1});

  // The publish button turned by 45 degrees, and a tag with two rounded corners.
  auto* publish = place<Button>(host, QRect(200, 72, 36, 36));
  publish->setTitle("+");
  View::setBackgroundColor(publish, QColor(0xff, 0x4f, 0x81));
  View::layer(publish)->setCornerRadius(18);
  // The radius of 18 makes the 36-point button a disc, so the turn can be seen only in the plus
  // sign.
  View::setTransform(publish, QTransform().rotate(-45));
  auto* tag = place<Label>(host, QRect(260, 76, 80, 28));
  tag->setText("精华");
  tag->setAlignment(Qt::AlignCenter);
  tag->setTextColor(Qt::white);
  View::setBackgroundColor(tag, QColor(0x42, 0xb8, 0xff));
  // Only the two left corners are rounded; the right ones stay square.
  View::layer(tag)->setMask(
      Layer::roundedRectPath(QRectF(tag->rect()), RectCornerTopLeft | RectCornerBottomLeft, QSizeF(5, 7)));

  auto* segments = place<SegmentedControl>(host, QRect(16, 124, 343, SegmentedControl::kHeight),
                                           QStringList{"头条", "动态", "图片"});
  segments->setSelectedSegmentIndex(1);
  place<Switch>(host, QRect(16, 164, Switch::kWidth, Switch::kHeight))->setOn(true);
  place<Switch>(host, QRect(80, 164, Switch::kWidth, Switch::kHeight));
  place<ActivityIndicatorView>(host, QRect(150, 170, 20, 20), ActivityIndicatorViewStyleGray)->startAnimating();
  auto* ring = place<CircularProgressView>(host, QRect(190, 162, 35, 35));
  ring->setTrackTintColor(QColor(0, 0, 0, 40));
  ring->setProgressTintColor(QColor(0x42, 0xb8, 0xff));
  ring->setThicknessRatio(0.1);
  ring->setProgress(0.7);
  place<ProgressView>(host, QRect(240, 178, 120, ProgressView::kHeight))->setProgress(0.6f);

  // Text: a coloured prefix, a wrapped text cut to two lines, a single line cut with "…".
  auto* reply = place<Label>(host, QRect(16, 208, 250, 20));
  AttributedString replyText("回复 澜星小雨：今天的舞台太棒了 Great show");
  // Seven UTF-16 units: the two of the word, the blank and the four of the name. The colon after
  // them keeps the label's own colour.
  replyText.addAttributes({.foregroundColor = QColor(0x42, 0xb8, 0xff)}, 0, 7);
  reply->setAttributedText(replyText);
  auto* wrapped = place<Label>(host, QRect(16, 232, 250, 40));
  wrapped->setNumberOfLines(2);
  wrapped->setLineSpacing(2);
  wrapped->setFont(Font::system(14));
  wrapped->setText("穆星遥新歌首发，澜星们一起来打榜吧！The new single is out today, stream it and share it with friends.");
  auto* single = place<Label>(host, QRect(16, 276, 250, 20));
  single->setTextColor(QColor(0x99, 0x99, 0x99));
  single->setFont(Font::system(12));
  // No line count is set here, so the label keeps to its single default line and has to cut this
  // text.
  single->setText("来自 娱乐周刊 · 2小时前 · 一条很长很长的来源说明会在结尾被截断");

  // A picture laid into its view by aspect fill, rounded, with the carousel's page dots over it.
  auto* picture = place<ImageView>(host, QRect(279, 208, 80, 88));
  picture->setImage(quarters(QSize(120, 80)));
  // Filling 80 by 88 from 120 by 80 takes the larger scale, 88 / 80 = 1.1. The picture becomes 132
  // by 88 and loses 26 points on each side, so the quarters meet at (40, 44) of the view.
  picture->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(picture)->setCornerRadius(6);
  View::layer(picture)->setMasksToBounds(true);
  // A child of the picture view, so the dots lie over the image along its bottom edge.
  auto* dots = place<PageControl>(picture, QRect(0, 88 - PageControl::kHeight, 80, PageControl::kHeight));
  dots->setNumberOfPages(3);
  dots->setCurrentPage(1);

  // Inputs: a field with a hairline border and one with text, a text view with its placeholder.
  auto* phone = place<TextField>(host, QRect(16, 306, 168, 36));
  phone->setPlaceholder("请输入手机号");
  View::layer(phone)->setBorderWidth(0.5);
  View::setBorderColor(phone, QColor(0xcc, 0xcc, 0xcc));
  View::layer(phone)->setCornerRadius(4);
  auto* password = place<TextField>(host, QRect(191, 306, 168, 36));
  password->setSecureTextEntry(true);
  password->setText("secret");
  View::layer(password)->setBorderWidth(0.5);
  View::setBorderColor(password, QColor(0xcc, 0xcc, 0xcc));
  View::layer(password)->setCornerRadius(4);
  auto* feedback = place<TextView>(host, QRect(16, 350, 343, 52));
  feedback->setPlaceholder("说说你的想法吧（2-200字）");
  View::setBackgroundColor(feedback, Qt::white);

  auto* picker = place<DatePicker>(host, QRect(0, 406, 375, DatePicker::kHeight));
  picker->setDatePickerMode(DatePickerModeDate);
  // A fixed date rather than today's, so the shot doesn't change from day to day.
  picker->setDate(QDateTime(QDate(2026, 11, 30), QTime(12, 0)));

  QObject owner;
  auto* toolbar = place<Toolbar>(host, QRect(0, host->height() - Toolbar::kHeight, 375, Toolbar::kHeight));
  toolbar->setItems({new BarButtonItem(QStringLiteral("上一张"), BarButtonItemStylePlain, {}, &owner),
                     new BarButtonItem(BarButtonSystemItemFlexibleSpace, &owner),
                     new BarButtonItem(QStringLiteral("分享"), BarButtonItemStylePlain, {}, &owner)});
  // The flexible space has no Button as its view. The cast then gives null, which qobject_cast
  // also accepts as input, and the item is passed over.
  for (BarButtonItem* item : toolbar->items())
    if (auto* button = qobject_cast<Button*>(item->view())) button->setTitleColor(QColor(0x42, 0xb8, 0xff));
  // Time has to pass before the shot for work that showing the views and starting the spinner put
  // on the clock.
  screen.advance(200);

  const QImage image(screen.saveScreenshot("kit-all-views"));
  ASSERT_EQ(image.size(), screen.window().size() * 2);
  const QPoint hostOrigin = host->mapTo(&screen.window(), QPoint());
  // Adds the host's origin in the window first and doubles afterwards, since the image is in
  // device pixels: with the host at the window's origin, (96, 90) reads pixel (192, 180).
  auto at = [&](QPointF p) { return image.pixelColor(((p + hostOrigin) * 2).toPoint()); };
  // Half a point inside the card's frame but outside its 8-point corner. The page has lightness
  // 242, and the limit of 232 leaves room for a faint shadow but not for the dark card.
  EXPECT_GT(at(QPointF(16.5, 30.5)).lightness(), 0xe8) << "the card's corner is cut (a trace of shadow at most)";
  // Plain card: the avatar ends at x = 16 + 12 + 60 = 88, and the name label ends at y = 30 + 28 +
  // 24 = 82.
  EXPECT_EQ(at(QPointF(96, 90)), QColor(0x33, 0x33, 0x44));
  EXPECT_EQ(at(QPointF(300, 55)), QColor(0xdd, 0xdd, 0xdd)) << "the track past the gradient fill";
  EXPECT_EQ(at(QPointF(279.5, 208.5)), QColor(0xf2, 0xf2, 0xf2)) << "the picture's rounded corner shows the page";
  // Point (11, 12) of the view, well inside the top left quarter that ends at (40, 44).
  EXPECT_EQ(at(QPointF(290, 220)), QColor(0xff, 0x8a, 0x65)) << "aspect fill: the top left quarter, cut at the sides";
  // The field's hairline: one device pixel row of grey on its top edge, the inside left white-ish.
  const QColor hairline = image.pixelColor((QPointF(100, 306) + hostOrigin).toPoint() * 2);
  // The border's grey is 204 and the page around the field 242, so staying under 240 needs the
  // line itself. The sample at x = 100 is far from the field's rounded corners.
  EXPECT_LT(hairline.lightness(), 0xf0) << "the 0.5-point border is drawn";
}

}  // namespace
