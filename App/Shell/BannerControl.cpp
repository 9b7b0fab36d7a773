#include "App/Shell/BannerControl.h"

#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/BannerCategoryEnum.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

namespace {

const QString kTopicContentError = QStringLiteral("跳转指定话题列表的话题ID/话题name/话题类型 存在错误");
constexpr double kTopicContentErrorSeconds = 2;

// The leading whole number of a text, as the server's type field is read: blanks before it and a
// sign are allowed, anything after it is ignored, no number at all reads 0.
qint64 leadingInteger(const QString& text) {
  const QString trimmed = text.trimmed();
  int end = 0;
  if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+')) ++end;
  while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) ++end;
  bool ok = false;
  const qint64 value = trimmed.left(end).toLongLong(&ok);
  return ok ? value : 0;
}

// A screen of the storyboard as the class its opener needs; a screen registered under another
// class is refused with a log line rather than half set up.
template <class T>
T* storyboardScreen(const QString& identifier) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
  if (!screen) return nullptr;
  if (auto* typed = qobject_cast<T*>(screen)) return typed;
  Log::line(QStringLiteral("BannerControl: %1 is not a %2").arg(identifier, QString::fromLatin1(T::staticMetaObject.className())));
  delete screen;
  return nullptr;
}

// Pushes `screen` on the parent's navigation controller; without one the screen is dropped.
bool push(ViewController* parent, ViewController* screen) {
  NavigationController* navigation = parent->navigationController();
  if (!navigation) {
    Log::line(QStringLiteral("BannerControl: no navigation controller to push on"));
    delete screen;
    return false;
  }
  navigation->pushViewController(screen, true);
  return true;
}

}  // namespace

void BannerControl::jumpToControllerFromParentViewController(ViewController* parent) const {
  if (!banner_ || !parent) return;
  const QString content = banner_->content();
  const qint64 category = banner_->category();
  switch (category) {
    case BannerCategoryEnumWeb: {
      if (isEmpty::isEmpty(content)) return;
      if (auto* web = storyboardScreen<WebViewController>(QStringLiteral("WebActivity"))) {
        web->setWebURL(content);
        parent->presentViewController(web, true);
        // A refused presentation leaves the page with nobody to own it.
        if (!web->presentingViewController()) delete web;
      }
      return;
    }
    case BannerCategoryEnumTopic: {
      const QStringList parts = content.split(u'|');
      if (parts.size() < 3) {
        SimpleToast::showWithText(kTopicContentError, kTopicContentErrorSeconds);
        return;
      }
      if (auto* topic = storyboardScreen<TopicViewController>(QStringLiteral("TopicActivity"))) {
        topic->setTopicPostsID(parts.at(0));
        topic->setTopicPostsName(parts.at(1));
        topic->setTopicType(leadingInteger(parts.at(2)));
        push(parent, topic);
      }
      return;
    }
    case BannerCategoryEnumNewsPosts:
    case BannerCategoryEnumImagesPosts:
    case BannerCategoryEnumStarPosts:
    case BannerCategoryEnumFansPosts: {
      // The detail names its post only once it is on the stack: it starts loading from there.
      QPointer<DetailViewController> detail = storyboardScreen<DetailViewController>(QStringLiteral("DetailActivity"));
      if (detail && push(parent, detail)) detail->setArgumentsWithPostsId(content, PostsTypeEnum(category - BannerCategoryEnumNewsPosts));
      return;
    }
    case BannerCategoryEnumWelfare: {
      QPointer<WelfareDetailViewController> welfare = storyboardScreen<WelfareDetailViewController>(QStringLiteral("WelfareDetailActivity"));
      if (welfare && push(parent, welfare)) welfare->setWelfareID(content);
      return;
    }
    default:
      return;
  }
}
