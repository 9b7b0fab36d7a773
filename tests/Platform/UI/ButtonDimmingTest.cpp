// A button that dims while disabled: the whole of it (background with its rounded layer, border and
// title) draws lighter, and a tap on it sends nothing.
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QColor kDimmingBlue(0x52, 0xBF, 0xFF);

// The colour the window shows at the centre of `view`, read from a picture at the device scale.
QColor colourAtCentreOf(ScreenFixture& screen, QWidget* view) {
  const QImage picture = screen.window().grab().toImage();
  const QPoint centre = view->mapTo(&screen.window(), view->rect().center());
  return picture.pixelColor((QPointF(centre) * picture.devicePixelRatio()).toPoint());
}

TEST(ButtonDimming, ADimmingButtonDrawsLighterWhileDisabledHoweverItIsDisabled) {
  const struct {
    const char* name;
    bool dims;
    bool disableButton;
    bool disableContainer;
    qreal alpha;
  } cases[] = {
      {"enabled", true, false, false, 1.0},
      {"disabled", true, true, false, Button::kDisabledAlpha},
      {"disabled with its container", true, false, true, Button::kDisabledAlpha},
      {"disabled, not dimming", false, true, false, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    auto* container = new QWidget(screen.window().contentHost());
    container->setGeometry(0, 100, 300, 100);
    container->show();
    auto* button = new Button(container);
    button->setGeometry(20, 20, 200, 44);
    button->setTitle(QStringLiteral("注册"));
    View::setBackgroundColor(button, kDimmingBlue);
    View::layer(button)->setCornerRadius(22);
    button->setDimsWhenDisabled(c.dims);
    button->show();
    int taps = 0;
    button->addTarget(ControlEventTouchUpInside, [&taps](Control*) { ++taps; });
    const QColor enabledColour = colourAtCentreOf(screen, button);
    ASSERT_EQ(enabledColour.rgb(), kDimmingBlue.rgb());

    if (c.disableButton) button->setEnabled(false);
    if (c.disableContainer) container->setEnabled(false);
    EXPECT_DOUBLE_EQ(View::alpha(button), c.alpha);
    const QColor shown = colourAtCentreOf(screen, button);
    if (c.alpha < 1.0) {
      // The blue over the white window at the dimmed alpha: a pale blue.
      EXPECT_NEAR(shown.red(), 0x52 * c.alpha + 255 * (1 - c.alpha), 3) << shown.name().toStdString();
      EXPECT_NEAR(shown.green(), 0xBF * c.alpha + 255 * (1 - c.alpha), 3) << shown.name().toStdString();
    } else {
      EXPECT_EQ(shown.rgb(), enabledColour.rgb());
    }
    screen.tap(button, button->rect().center());
    EXPECT_EQ(taps, c.disableButton || c.disableContainer ? 0 : 1);

    // Enabled again, it draws as before.
    button->setEnabled(true);
    container->setEnabled(true);
    EXPECT_DOUBLE_EQ(View::alpha(button), 1.0);
    EXPECT_EQ(colourAtCentreOf(screen, button).rgb(), enabledColour.rgb());
  }
}

TEST(ButtonDimming, TurningDimmingOnOrOffActsOnADisabledButtonAtOnce) {
  Button button;
  button.setEnabled(false);
  EXPECT_DOUBLE_EQ(View::alpha(&button), 1.0);
  button.setDimsWhenDisabled(true);
  EXPECT_DOUBLE_EQ(View::alpha(&button), Button::kDisabledAlpha);
  button.setDimsWhenDisabled(false);
  EXPECT_DOUBLE_EQ(View::alpha(&button), 1.0);
}

}  // namespace
