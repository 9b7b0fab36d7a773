// Reading a news item in the running client, offscreen, against the sample server, with its body in
// the real browser: a news row opens the detail, the wheel over the body goes down to the comments,
// and the keys go back up once the page has the focus. Its own executable: the running client's
// start-up watches every object's events, and the browser it starts here is this client's alone.

#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailViewController.h"
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "CoreLib/ViewModels/NewsViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/Web/ContentWebView.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <optional>

namespace {

class NewsReadingFlow : public RunningClientFlow {};

TEST_F(NewsReadingFlow, TheWheelOverTheNewsBodyReachesTheCommentsAndTheKeysComeBack) {
  HeadlineViewController* headline = client->root()->indexViewController()->headlineViewController();
  ASSERT_TRUE(settle([headline] {
    return !headline->viewModel().newsList().isEmpty() && !headline->viewModel().requestNewsListCommand().executing().get();
  }));
  client->screen().advance(500);
  TableView* list = headline->tableView();
  const QRectF row = list->rectForRowAtIndexPath({0, HeadlineViewController::kFirstNewsRow});
  client->screen().tap(list, (row.center() - list->contentOffset()).toPoint());
  client->screen().advance(1000);
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_NE(detail, nullptr) << "the news row opens the detail";
  ASSERT_TRUE(settle([detail] {
    return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
           !detail->newsDetailViewModel().newsHtmlString().isEmpty() &&
           !detail->commentListViewModel()->commandList().isEmpty();
  }));
  NewsDetailTableViewCell* news = detail->newsDetailTableViewCell();
  ASSERT_NE(news, nullptr);
  if (!settle([news] { return news->contentActualHeight() > 600; }))
    GTEST_SKIP() << "the browser (QtWebEngine) did not measure the page in time";
  client->screen().advance(500);

  // Notch after notch over the body, where the pointer rests as the screen opens.
  TableView* table = detail->tableView();
  Window& window = client->screen().window();
  const QPoint overBody = news->webView()->mapTo(&window, QPoint(news->webView()->width() / 2, 100));
  const auto commentsShow = [&] {
    return qobject_cast<CommentsTableViewCell*>(table->cellForRowAtIndexPath({0, 2})) != nullptr &&
           table->rectForRowAtIndexPath({0, 2}).top() < table->contentOffset().y() + table->height();
  };
  int notches = 0;
  while (!commentsShow() && notches < 60) {
    const qreal before = table->contentOffset().y();
    EXPECT_TRUE(client->screen().wheel(&window, overBody, {0, -120})) << "notch " << notches;
    client->screen().advance(30);
    ++notches;
    ASSERT_GT(table->contentOffset().y(), before) << "notch " << notches << " moved nothing";
  }
  ASSERT_TRUE(commentsShow()) << "the comments are reached by the wheel";
  EXPECT_GT(notches, 10) << "a long body lies between";

  // With the focus in the page (as a click in it gives), Home comes back from the page to the table.
  news->webView()->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QApplication::focusWidget() && news->webView()->isAncestorOf(QApplication::focusWidget()));
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &home);
  QKeyEvent homeUp(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &homeUp);
  EXPECT_TRUE(settle([table] { return table->contentOffset().y() == table->minimumOffset().y(); }))
      << "Home from the page brings the table to its top";
}

}  // namespace
