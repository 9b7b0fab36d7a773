// A button told what it already holds does nothing: screens restyle their buttons after every
// layout pass, and a setter that asked for geometry anyway would start the next pass, for ever.
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <functional>

namespace {

// Counts the layout requests a widget receives (what starts a screen's layout pass).
class LayoutRequestCounter : public QObject {
 public:
  // A QObject used as an event filter is removed from the watched object when it is destroyed, so
  // a counter may go before its widget.
  explicit LayoutRequestCounter(QWidget* watched) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  // Returns false so that the widget still handles the event: counting must not change the layout
  // behaviour being counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

QPixmap buttonSettersPicture(const QColor& colour) {
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(colour);
  return QPixmap::fromImage(image);
}

TEST(ButtonSetters, AValueTheButtonHoldsAlreadyStartsNoLayoutAndANewOneDoes) {
  // Made once and captured by reference, so both calls of hold pass the same pixmap. QPixmap has
  // no equality operator, and two pixmaps painted alike have different cache keys.
  const QPixmap red = buttonSettersPicture(Qt::red);
  const QPixmap blue = buttonSettersPicture(Qt::blue);
  const struct Case {
    const char* name;
    std::function<void(Button*)> hold;
    std::function<void(Button*)> change;
  } cases[] = {
      {"title", [](Button* b) { b->setTitle(QStringLiteral("点击参与")); },
       [](Button* b) { b->setTitle(QStringLiteral("等待开奖")); }},
      {"title of the disabled state", [](Button* b) { b->setTitle(QStringLiteral("等待开奖"), ControlStateDisabled); },
       [](Button* b) { b->setTitle(QStringLiteral("不符合参与条件"), ControlStateDisabled); }},
      {"image", [&red](Button* b) { b->setImage(red); }, [&blue](Button* b) { b->setImage(blue); }},
      {"title font", [](Button* b) { b->setTitleFont(Font::system(15)); },
       [](Button* b) { b->setTitleFont(Font::system(18)); }},
      {"content insets", [](Button* b) { b->setContentEdgeInsets(QMargins(4, 4, 4, 4)); },
       [](Button* b) { b->setContentEdgeInsets(QMargins(8, 4, 8, 4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    auto* container = new QWidget(screen.window().contentHost());
    container->setGeometry(0, 100, 300, 100);
    container->show();
    auto* button = new Button(container);
    button->setGeometry(20, 20, 200, 44);
    button->show();
    c.hold(button);
    // Delivers what the first hold posted before the counter exists; otherwise those requests
    // would be counted against the repeated call.
    QCoreApplication::sendPostedEvents();
    // Watches the container because updateGeometry on a child posts the request to its visible
    // parent, not to the child.
    LayoutRequestCounter requests(container);

    c.hold(button);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(requests.count, 0) << "the same value again";

    c.change(button);
    QCoreApplication::sendPostedEvents();
    // Qt merges LayoutRequest events still waiting for the same receiver, so a setter that asks
    // twice also counts as one.
    EXPECT_EQ(requests.count, 1) << "a new value may change the size";
  }
}

}  // namespace
