// The seven animated text fields, idle on the left and active (settled, with text) on the right,
// and the halo of the active MinoruTextField, kept as animated-text-fields.png to check by eye.

#include "Platform/UI/BetaNaoTextField.h"
#include "Platform/UI/IchiroTextField.h"
#include "Platform/UI/JuroTextField.h"
#include "Platform/UI/KuroTextField.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MinoruTextField.h"
#include "Platform/UI/NarikoTextField.h"
#include "Platform/UI/PulsingHaloLayer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/YoshikoTextField.h"
#include "support/PixelColours/ColourNear.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using MakeField = std::function<AnimatedPlaceholderTextField*(QWidget*)>;

template <typename T>
MakeField make() {
  return [](QWidget* parent) { return new T(parent); };
}

QColor pixelAt(const QImage& image, const QWidget* view, QPoint point) {
  const QPoint inWindow = view->mapTo(view->window(), point);
  return image.pixelColor(inWindow * 2);
}

TEST(AnimatedTextFieldsScreenshot, EveryMemberIdleAndActiveWithTheHalo) {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  View::setBackgroundColor(host, QColor(0x2b, 0x33, 0x40));

  // Each column is the fields' superview, so the halo (laid at its superview's left edge) sits
  // under its own column.
  auto* idleColumn = new QWidget(host);
  idleColumn->setGeometry(8, 26, 176, 620);
  auto* activeColumn = new QWidget(host);
  activeColumn->setGeometry(192, 26, 176, 620);

  const std::vector<MakeField> members = {make<NarikoTextField>(),  make<JuroTextField>(), make<YoshikoTextField>(),
                                          make<MinoruTextField>(),  make<BetaNaoTextField>(), make<KuroTextField>(),
                                          make<IchiroTextField>()};
  std::vector<AnimatedPlaceholderTextField*> idle;
  std::vector<AnimatedPlaceholderTextField*> active;
  for (size_t row = 0; row < members.size(); ++row) {
    for (QWidget* column : {idleColumn, activeColumn}) {
      AnimatedPlaceholderTextField* field = members[row](column);
      field->setGeometry(0, int(row) * 86, 176, 72);
      field->show();
      (column == idleColumn ? idle : active).push_back(field);
    }
  }
  idleColumn->show();
  activeColumn->show();
  screen.clock().runPending();

  // Active: editing begun (as focus would begin it) and text typed.
  const QStringList texts = {QString::fromUtf8("澜星 fan"), QString::fromUtf8("评论 ok"), QString::fromUtf8("你好"),
                             QString::fromUtf8("描述 text"), QString::fromUtf8("波浪 wave"),
                             QString::fromUtf8("用户名"),   QString::fromUtf8("名字 Yao")};
  for (size_t row = 0; row < active.size(); ++row) {
    AnimatedPlaceholderTextField* field = active[row];
    field->textFieldDidBeginEditing(field);
    field->setText(texts[int(row)]);
  }
  active[4]->setTextColor(Qt::white);  // on the dark ground, no card behind it
  active[5]->setTextColor(Qt::white);
  // Every field has settled; the BetaNao wave is still up and the halo early in its second pulse.
  screen.advance(1100);

  const QImage image(screen.saveScreenshot("animated-text-fields"));
  ASSERT_EQ(image.size(), screen.window().size() * 2);

  // A few pixels pinned: Nariko's orange bar at the bottom when idle, at 25 points when active.
  const QColor orange = QColor::fromRgbF(0.901f, 0.3176f, 0, 1);
  const auto near = [](const QColor& drawn, const QColor& expected) { return colourNear(drawn, expected, 9); };
  EXPECT_TRUE(near(pixelAt(image, idle[0], QPoint(150, 72 - 2)), orange));
  EXPECT_TRUE(near(pixelAt(image, active[0], QPoint(150, 26)), orange));
  // Juro: a white card on the blue field, shrunk when active to uncover a blue band at the top.
  EXPECT_TRUE(near(pixelAt(image, idle[1], QPoint(80, 3)), Qt::white));
  EXPECT_TRUE(near(pixelAt(image, active[1], QPoint(173, 3)), QColor::fromRgbF(0, 0.58f, 0.823f, 1)));
  // The halo pulses below the active Minoru and not below the idle one.
  const MinoruTextField* minoru = static_cast<MinoruTextField*>(active[3]);
  ASSERT_NE(minoru->halo(), nullptr);
  EXPECT_GT(minoru->halo()->presentedOpacity(), 0.3);
  EXPECT_EQ(static_cast<MinoruTextField*>(idle[3])->halo()->presentedOpacity(), 0);
  // Ichiro's grey panel shows on its white card.
  EXPECT_TRUE(near(pixelAt(image, active[6], QPoint(150, 60)), QColor::fromRgbF(0.667f, 0.667f, 0.667f, 1)));
}

}  // namespace
