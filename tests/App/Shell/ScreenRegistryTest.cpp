// The app's storyboard as a whole: every identifier it registers makes a screen built for it. A
// bare kit screen, or one class standing behind two identifiers, is a screen that was never built.
#include "App/Shell/MainStoryboard.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <memory>

namespace {

TEST(ScreenRegistry, EveryIdentifierMakesAScreenOfItsOwn) {
  MainStoryboard::registerScreens();
  const Storyboard& main = MainStoryboard::storyboard();
  const QStringList identifiers = main.identifiers();
  ASSERT_GE(identifiers.size(), 50) << "the app registers its screens";

  // The kit's bases, which no identifier may stand for alone.
  const QSet<QString> bare = {"ViewController", "HangViewController", "NavigationController", "TabBarController"};
  QHash<QString, QString> identifierOfClass;
  for (const QString& identifier : identifiers) {
    SCOPED_TRACE(identifier.toStdString());
    std::unique_ptr<ViewController> screen(main.instantiateViewControllerWithIdentifier(identifier));
    ASSERT_NE(screen, nullptr);
    const QString className = QString::fromLatin1(screen->metaObject()->className());
    EXPECT_FALSE(bare.contains(className)) << "a bare " << className.toStdString();
    EXPECT_FALSE(identifierOfClass.contains(className))
        << className.toStdString() << " also stands behind " << identifierOfClass.value(className).toStdString();
    identifierOfClass.insert(className, identifier);
  }
}

}  // namespace
