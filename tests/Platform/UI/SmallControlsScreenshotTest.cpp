// The small controls at device scale 2, one picture per family, kept as artefacts to look at by eye
// (CJK drawn, nothing clipped), with a few pixels pinned.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Awesome.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMCheckBoxView.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

namespace {

// Paints the window's content host light grey, so that the white views placed on it show their
// edges in the picture, and hands the host back as the parent for the test's controls.
QWidget* grey(ScreenFixture& screen) {
  QWidget* host = screen.window().contentHost();
  View::setBackgroundColor(host, QColor(0xf2, 0xf2, 0xf2));
  return host;
}

// Turns a point in the view's own coordinates into a picture pixel: the view's origin is mapped
// into the window, the point added, the sum rounded, then doubled for device scale 2. Rounding
// comes before doubling, so only even pixels are sampled: a view at (16, 40) with point (6.5, 24)
// gives (22.5, 64), then (23, 64), then pixel (46, 128). The factor must match the scale of the
// screenshot.
QColor pixelAt(const QImage& shot, ScreenFixture& screen, QWidget* view, QPointF point) {
  return shot.pixelColor((QPointF(view->mapTo(&screen.window(), QPoint(0, 0))) + point).toPoint() * 2);
}

TEST(SmallControlsScreenshot, TextViewsWithAndWithoutPlaceholder) {
  ScreenFixture screen;
  QWidget* host = grey(screen);
  auto make = [&](QRect frame) {
    auto* view = new NMJSTextView(host);
    View::setBackgroundColor(view, Qt::white);
    view->setGeometry(frame);
    view->show();
    return view;
  };
  NMJSTextView* empty = make(QRect(16, 40, 343, 100));
  empty->setNm_placeholder(QStringLiteral("说点什么吧，分享给其他粉丝，最多可以输入一百四十个字，超出的部分不会发送"));
  NMJSTextView* centred = make(QRect(16, 160, 343, 80));
  centred->setNm_placeholder(QStringLiteral("请输入话题标题"));
  centred->setNm_textAlignment(Qt::AlignHCenter);
  centred->setNm_placeholderColor(QColor(0x52, 0xbf, 0xff));
  NMJSTextView* filled = make(QRect(16, 260, 343, 80));
  filled->setNm_placeholder(QStringLiteral("看不见的提示"));
  filled->setText(QStringLiteral("今天的演唱会太棒了！"));

  const QImage shot(screen.saveScreenshot("small-controls-text-views"));
  // Text and placeholder are both set on this view; having text must hide the placeholder label.
  EXPECT_TRUE(filled->placeholderLabel()->isHidden());
  // Placeholder text is grey ink somewhere in the first line of the empty view.
  bool greyInk = false;
  // Glyph positions depend on the font, so a whole patch is searched instead of one pinned pixel.
  // The flag sits in both loop conditions and ends the search at the first hit.
  for (int x = 5; x < 200 && !greyInk; ++x)
    for (int y = 10; y < 30 && !greyInk; ++y) {
      const QColor c = pixelAt(shot, screen, empty, QPointF(x, y));
      // The white background (255) fails the upper bound and black ink fails the lower one. Red
      // and blue less than 12 apart rules out tinted ink such as the centred view's 0x52, 0xbf,
      // 0xff.
      greyInk = c.red() < 220 && c.red() > 120 && qAbs(c.red() - c.blue()) < 12;
    }
  EXPECT_TRUE(greyInk);
}

TEST(SmallControlsScreenshot, CheckBoxes) {
  ScreenFixture screen;
  QWidget* host = grey(screen);
  struct Row {
    const char* caption;
    bool checked;
    bool enabled;
  };
  const std::vector<Row> rows = {
      {"未选中", false, true}, {"已选中", true, true}, {"不可用（未选中）", false, false}, {"不可用（已选中）", true, false}};
  std::vector<NMCheckBoxView*> boxes;
  int y = 40;
  for (const Row& row : rows) {
    auto* box = new NMCheckBoxView(QRect(16, y, 44, 43), row.checked, host);
    box->setEnabled(row.enabled);
    box->show();
    boxes.push_back(box);
    auto* caption = new Label(QString::fromUtf8(row.caption), host);
    caption->setGeometry(70, y, 280, 43);
    caption->show();
    // Each row is 43 high with a 13 point gap. The rows start at 40, 96, 152 and 208, which leaves
    // y at 264 for the box with its own pictures below.
    y += 56;
  }
  QPixmap on(60, 30), off(60, 30);
  on.fill(QColor(0xff, 0x4f, 0x81));
  off.fill(QColor(0xcc, 0xcc, 0xcc));
  auto* own = new NMCheckBoxView(on, off, true, host);
  own->move(16, y);
  own->show();
  auto* ownCaption = new Label(QStringLiteral("我已阅读并同意用户协议"), host);
  ownCaption->setGeometry(86, y, 280, 30);
  ownCaption->show();

  const QImage shot(screen.saveScreenshot("small-controls-check-boxes"));
  // The outline's left edge is black when enabled, lighter at alpha 0.6 when not.
  const QColor enabledEdge = pixelAt(shot, screen, boxes[0], QPointF(6.5, 24));
  // Box 2 is unchecked like box 0 and differs from it only in being disabled, so the comparison
  // isolates the enabled state.
  const QColor disabledEdge = pixelAt(shot, screen, boxes[2], QPointF(6.5, 24));
  EXPECT_LT(enabledEdge.lightness(), 60);
  // Black at alpha 0.6 over the 0xf2 host comes to about 242 * 0.4 = 97, well past the margin of
  // 60 when the enabled edge is pure black.
  EXPECT_GT(disabledEdge.lightness(), enabledEdge.lightness() + 60);
  // The pixmap is one solid colour and the sample is its centre, away from any blended edge, so an
  // exact match can be asked for.
  EXPECT_EQ(pixelAt(shot, screen, own, QPointF(30, 15)), QColor(0xff, 0x4f, 0x81));
}

TEST(SmallControlsScreenshot, LabelsAlignedTopMiddleAndBottom) {
  ScreenFixture screen;
  QWidget* host = grey(screen);
  const std::vector<std::pair<int, QString>> rows = {{NMUILabel::VerticalAlignmentTop, QStringLiteral("顶部对齐")},
                                                     {NMUILabel::VerticalAlignmentMiddle, QStringLiteral("居中对齐")},
                                                     {NMUILabel::VerticalAlignmentBottom, QStringLiteral("底部对齐")}};
  int x = 16;
  std::vector<NMUILabel*> labels;
  for (const auto& [alignment, text] : rows) {
    auto* label = new NMUILabel(text + QStringLiteral("：两行以内的新闻标题"), host);
    label->setNumberOfLines(2);
    label->setVerticalAlignment(alignment);
    View::setBackgroundColor(label, Qt::white);
    label->setGeometry(x, 40, 105, 100);
    label->show();
    labels.push_back(label);
    // 105 points of label and a 10 point gap: the labels start at 16, 131 and 246.
    x += 115;
  }
  const QImage shot(screen.saveScreenshot("small-controls-aligned-labels"));
  // The row 5 points in from the top holds ink only in the top-aligned label.
  auto inkInRow = [&](NMUILabel* label, qreal y) {
    // Steps one point at a time across the label and stops at the first dark pixel. The background
    // is white, so lightness below 100 means the core of a glyph stroke.
    for (int px = 0; px < label->width(); ++px)
      if (pixelAt(shot, screen, label, QPointF(px, y)).lightness() < 100) return true;
    return false;
  };
  // This is the height of the whole text block of up to two lines, so with two lines a quarter of
  // it is the middle of the first line. If the block were 40 high, row 10 would cross the top
  // label's first line, while the middle label's text would start at 30 and the bottom label's at
  // 60. Row 90 would then cross the bottom label's second line.
  const qreal lineHeight = labels[0]->textRectForBounds(QRectF(labels[0]->rect()), 2).height();
  EXPECT_TRUE(inkInRow(labels[0], lineHeight / 4));
  EXPECT_FALSE(inkInRow(labels[1], lineHeight / 4));
  EXPECT_FALSE(inkInRow(labels[2], lineHeight / 4));
  EXPECT_TRUE(inkInRow(labels[2], 100 - lineHeight / 4));
}

TEST(SmallControlsScreenshot, BarOverlayWithPictureAndTitle) {
  ScreenFixture screen;
  // The star's home page shows no title of its own: the overlay's title stands in for it.
  auto* root = new ViewController;
  auto* navigation = new NavigationController(root);
  screen.window().setRootViewController(navigation);
  NavigationBar* bar = navigation->navigationBar();

  QPixmap picture(bar->size() * 2);
  // With the ratio set before painting starts, the painter works in points, which is why the
  // gradient and the fill below use the bar's undoubled size.
  picture.setDevicePixelRatio(2);
  {
    // The inner scope ends the painter before the pixmap is handed on; a pixmap should not be used
    // elsewhere while it is being painted.
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, bar->width(), bar->height());
    gradient.setColorAt(0, QColor(0xff, 0x8a, 0x65));
    gradient.setColorAt(1, QColor(0x6b, 0x4f, 0xd0));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(bar->size())), gradient);
  }
  Awesome::lt_setBackgroundImage(bar, picture, QStringLiteral("明星的主页"), 0.85);
  const QImage shot(screen.saveScreenshot("small-controls-bar-overlay"));
  // Near the left edge of a wide bar the gradient is still close to its first colour, (255, 138,
  // 101). Its last colour, (107, 79, 208), would fail both checks.
  const QColor corner = pixelAt(shot, screen, bar, QPointF(2, 30));
  EXPECT_GT(corner.red(), 150) << "the picture, not the bar's grey";
  EXPECT_LT(corner.blue(), 180);
  Awesome::lt_reset(bar);
}

}  // namespace
