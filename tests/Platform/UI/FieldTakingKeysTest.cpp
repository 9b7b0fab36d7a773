// A screen whose field takes the keys takes them from the moment it begins to arrive, on every road
// in: what a person types while it still slides in reaches the field whole.
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <functional>

namespace {

// A form with two fields; the first takes the keys. `showsFieldOnceInPlace` keeps that field out of
// sight until the form has arrived, as a form that shows it only then does.
class Form : public ViewController {
 public:
  explicit Form(bool showsFieldOnceInPlace = false) : showsFieldOnceInPlace_(showsFieldOnceInPlace) {}

  QPointer<TextField> field;
  QPointer<TextField> other;

 protected:
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    field = new TextField(view());
    field->setGeometry(20, 20, 300, 40);
    field->setHidden(showsFieldOnceInPlace_);
    other = new TextField(view());
    other->setGeometry(20, 80, 300, 40);
    setFieldTakingKeys(field);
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

}  // namespace
