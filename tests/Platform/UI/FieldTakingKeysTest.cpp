// A screen whose field takes the keys takes them from the moment it begins to arrive, on every road
// in: what a person types while it still slides in reaches the field whole. The keys follow what a
// person is about to see: a screen that begins to be covered gives them up at once, and one that
// comes back as another leaves takes them from the moment the leaving begins.
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <functional>
#include <string>

namespace {

// A form with two fields; the first takes the keys, unless `namesItsField` is cleared before its
// view loads. `showsFieldOnceInPlace` keeps that field out of sight until the form has arrived, as a
// form that shows it only then does.
class Form : public ViewController {
 public:
  explicit Form(bool showsFieldOnceInPlace = false) : showsFieldOnceInPlace_(showsFieldOnceInPlace) {}

  QPointer<TextField> field;
  QPointer<TextField> other;
  bool namesItsField = true;

 protected:
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    field = new TextField(view());
    field->setGeometry(20, 20, 300, 40);
    field->setHidden(showsFieldOnceInPlace_);
    other = new TextField(view());
    other->setGeometry(20, 80, 300, 40);
    if (namesItsField) setFieldTakingKeys(field);
  }
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    field->show();
  }

 private:
  const bool showsFieldOnceInPlace_;
};

struct FieldTakingKeys : testing::Test {
  ScreenFixture screen;

  FieldTakingKeys() { QApplication::setActiveWindow(&screen.window()); }

  ~FieldTakingKeys() override {
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }

  // Types `keys` one every 40 ms, from now on.
  void type(const QString& keys) {
    for (const QChar key : keys) {
      screen.pressKey(key.unicode());
      screen.advance(40);
    }
  }

  // Whether the keys go to `controller`'s view or to a widget in it.
  bool keysGoTo(ViewController* controller) {
    QWidget* focused = screen.window().focusWidget();
    return focused && (focused == controller->view() || controller->view()->isAncestorOf(focused));
  }
};

// Each road in, the form arriving from the moment `arrive` returns.
struct Road {
  const char* name;
  std::function<void(ScreenFixture&, Form*)> arrive;
};

const Road kRoads[] = {
    {"pushed", [](ScreenFixture& screen, Form* form) {
       auto* navigation = new NavigationController(new ViewController);
       screen.window().setRootViewController(navigation);
       screen.advance(1000);
       navigation->pushViewController(form, true);
     }},
    {"presented", [](ScreenFixture& screen, Form* form) {
       auto* root = new ViewController;
       screen.window().setRootViewController(root);
       screen.advance(1000);
       root->presentViewController(form, true);
     }},
    {"its tab chosen", [](ScreenFixture& screen, Form* form) {
       auto* tabs = new TabBarController;
       tabs->setViewControllers({new ViewController, form});
       screen.window().setRootViewController(tabs);
       screen.advance(1000);
       tabs->setSelectedIndex(1);
     }},
    {"laid over its parent", [](ScreenFixture& screen, Form* form) {
       auto* root = new ViewController;
       screen.window().setRootViewController(root);
       screen.advance(1000);
       root->addOverlayChildViewController(form);
     }},
};

TEST_F(FieldTakingKeys, KeysTypedAsTheScreenArrivesAllReachItsField) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    auto* form = new Form;
    road.arrive(screen, form);
    // Twenty keys over 800 ms: the first half while a push or presentation still slides.
    type(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    screen.advance(1000);
    ASSERT_EQ(form->appearanceState(), ViewController::Appeared);
    EXPECT_EQ(form->field->text(), "abcdefghijklmnopqrst");
    EXPECT_TRUE(form->field->isFirstResponder());
    EXPECT_EQ(form->other->text(), "");
  }
}

// The form only offers its field first: once the person chose the other field while it slid in, that
// one keeps the keys when the form is in place.
TEST_F(FieldTakingKeys, AFieldThePersonChoseAsTheScreenArrivedKeepsTheKeys) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    auto* form = new Form;
    road.arrive(screen, form);
    type(QStringLiteral("AB"));
    form->other->becomeFirstResponder();
    type(QStringLiteral("CD"));
    screen.advance(1000);
    type(QStringLiteral("EF"));
    EXPECT_EQ(form->field->text(), "ab");
    EXPECT_EQ(form->other->text(), "cdef");
  }
}

// A field out of sight as its screen begins to arrive cannot take the keys then; it takes them once
// the screen is in place and shows it.
TEST_F(FieldTakingKeys, AFieldThatShowsOnceTheScreenIsInPlaceTakesTheKeysThen) {
  auto* form = new Form(/*showsFieldOnceInPlace=*/true);
  kRoads[0].arrive(screen, form);
  screen.advance(1000);
  ASSERT_TRUE(form->field->isVisible());
  type(QStringLiteral("AB"));
  EXPECT_EQ(form->field->text(), "ab");
}

// Each way a screen comes to be covered by another and comes back as that one leaves. `show` puts
// the screen below on screen; `cover` begins covering it; `uncover` begins the covering screen's leaving.
struct Cover {
  const char* name;
  std::function<void(ScreenFixture&, ViewController* below)> show;
  std::function<void(ViewController* below, ViewController* above)> cover;
  std::function<void(ViewController* above)> uncover;
};

void showInStack(ScreenFixture& screen, ViewController* below) {
  screen.window().setRootViewController(new NavigationController(below));
}
void showAsRoot(ScreenFixture& screen, ViewController* below) { screen.window().setRootViewController(below); }
void presentFullScreen(ViewController* below, ViewController* above) { below->presentViewController(above, true); }
void presentOver(ViewController* below, ViewController* above) {
  above->setModalPresentationStyle(ModalPresentationOverFullScreen);
  below->presentViewController(above, true);
}
void dismiss(ViewController* above) { above->dismissViewControllerAnimated(true); }

const Cover kCovers[] = {
    {"pushed over", showInStack,
     [](ViewController* below, ViewController* above) { below->navigationController()->pushViewController(above, true); },
     [](ViewController* above) { above->navigationController()->popViewControllerAnimated(true); }},
    {"presented full screen over its stack", showInStack, presentFullScreen, dismiss},
    {"presented over the window's root", showAsRoot, presentOver, dismiss},
    {"presented over its stack", showInStack, presentOver, dismiss},
};

// Keys typed from the moment the covering begins, while the covering screen slides in and once it is
// in place, never reach the covered form: the arriving screen's field takes them, or nothing does.
TEST_F(FieldTakingKeys, KeysTypedAsAScreenBeginsToBeCoveredNeverReachIt) {
  for (const Cover& road : kCovers) {
    for (const bool arrivingNamesAField : {true, false}) {
      SCOPED_TRACE(std::string(road.name) + (arrivingNamesAField ? ", by a form" : ", by a screen without a field"));
      auto* below = new Form;
      road.show(screen, below);
      screen.advance(1000);
      type(QStringLiteral("AB"));
      ASSERT_EQ(below->field->text(), "ab");
      auto* above = new Form;
      above->namesItsField = arrivingNamesAField;
      road.cover(below, above);
      EXPECT_FALSE(keysGoTo(below));
      type(QStringLiteral("CDEFGHIJKL"));  // 400 ms: the covering still slides for most of them
      screen.advance(1000);
      type(QStringLiteral("MN"));
      EXPECT_EQ(below->field->text(), "ab");
      EXPECT_EQ(below->other->text(), "");
      EXPECT_EQ(above->field->text(), arrivingNamesAField ? "cdefghijklmn" : "");
      EXPECT_EQ(above->other->text(), "");
    }
  }
}

// What the screen coming back offers the keys when the covering screen leaves.
struct Comeback {
  const char* name;
  bool namesItsField;
  std::function<void(Form*)> beforeCovered;  // where the person left the keys in it
  std::function<TextField*(Form*)> takesTheKeys;  // the field the keys reach after, or none: its view
};

const Comeback kComebacks[] = {
    {"its field that takes the keys", true, [](Form*) {}, [](Form* form) -> TextField* { return form->field; }},
    {"the field that had them when covered", false, [](Form* form) { form->other->becomeFirstResponder(); },
     [](Form* form) -> TextField* { return form->other; }},
    {"its view, nothing of it having had them", false, [](Form*) {}, [](Form*) -> TextField* { return nullptr; }},
};

// Keys typed from the moment the covering form begins to leave reach the screen coming back, none
// the leaving form, where they would be lost with it.
TEST_F(FieldTakingKeys, KeysTypedAsAScreenLeavesReachTheScreenComingBack) {
  for (const Cover& road : kCovers) {
    for (const Comeback& comeback : kComebacks) {
      SCOPED_TRACE(std::string(road.name) + ", coming back to " + comeback.name);
      auto* below = new Form;
      below->namesItsField = comeback.namesItsField;
      road.show(screen, below);
      screen.advance(1000);
      comeback.beforeCovered(below);
      // Kept after it has left, so what reached it can be read.
      QObject keeper;
      auto* above = new Form;
      above->setParent(&keeper);
      road.cover(below, above);
      screen.advance(1000);
      type(QStringLiteral("XY"));
      ASSERT_EQ(above->field->text(), "xy");

      road.uncover(above);
      TextField* taker = comeback.takesTheKeys(below);
      if (taker)
        EXPECT_TRUE(taker->isFirstResponder());
      else
        EXPECT_EQ(screen.window().focusWidget(), below->view());
      type(QStringLiteral("ABCDEFGHIJ"));  // 400 ms: the leaving still slides for most of them
      screen.advance(1000);
      ASSERT_EQ(below->appearanceState(), ViewController::Appeared);
      if (!taker) EXPECT_EQ(screen.window().focusWidget(), below->view());
      type(QStringLiteral("KL"));
      EXPECT_EQ(above->field->text(), "xy");
      EXPECT_EQ(below->field->text(), taker == below->field ? "abcdefghijkl" : "");
      EXPECT_EQ(below->other->text(), taker == below->other ? "abcdefghijkl" : "");
    }
  }
}

}  // namespace
