// The client as it runs, offscreen against the sample server: a fan pages the home tab to the
// picture sets, loads the older sets and opens one in the detail screen.
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "App/Detail/DetailViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/ImageViewController.h"
#include "App/Star/IndexImageCollectionViewCell.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

namespace {

// The running client, its screen and the tap helper come from the base fixture, so the test below
// starts from the client's own root and reaches each screen through it.
class ImagesTabClientFlow : public RunningClientFlow {};

TEST_F(ImagesTabClientFlow, AFanPagesToThePictureSetsLoadsTheOlderOnesAndOpensOne) {
  IndexViewController* home = client->root()->indexViewController();
  ASSERT_NE(home, nullptr);
  // Page index 2 goes to the model and, as an offset of two screen widths, to the scroll view, so
  // both agree on the page: 750 on a phone 375 wide. The final false asks for a jump without
  // animation.
  home->viewModel()->setTransitionType(2);
  home->scrollView()->setContentOffset(QPointF(2 * DeviceProfile::current().screenWidth(), 0), false);
  ImageViewController* images = home->imageViewController();
  ASSERT_NE(images, nullptr);
  ImagesViewModel* model = images->viewModel();
  // Both halves are needed: the command is also idle before its first request starts, and only a
  // filled list shows that an answer has come in.
  ASSERT_TRUE(settle(screen(), [&] { return !model->requestImagesCommand().executing().get() && !model->posts().isEmpty(); }));
  EXPECT_EQ(model->posts().size(), 10) << "the newest page of the twelve sets";
  EXPECT_EQ(images->collectionView()->numberOfItemsInSection(0), 10);
  EXPECT_EQ(images->preloadViewController()->type(), PreloadTypeEnumContent);

  // The command is run directly, without scrolling to the footer. The answer must add to the list
  // rather than replace it: 10 sets in hand and the 2 older ones make 12, which is also the last
  // page.
  model->requestImagesCommand().execute(ListRequestDirectionEnumMore);
  ASSERT_TRUE(settle(screen(), [&] { return !model->requestImagesCommand().executing().get(); }));
  EXPECT_EQ(model->posts().size(), 12);
  EXPECT_TRUE(model->isLastPage());
  screen().advance(600);

  auto* first = qobject_cast<IndexImageCollectionViewCell*>(images->collectionView()->cellForItemAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleLable()->text(), "高清图集 1");
  EXPECT_EQ(first->totalLabel()->text(), "3P");
  screen().saveScreenshot("images-tab-client");
  client->tapCentre(first);
  screen().advance(600);
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->detailViewModel()->detailViewModelType(), DetailViewModelTypeEnumImages);
  EXPECT_EQ(detail->detailViewModel()->postsId(), "g1");
  // The set's page and its comments come in before the client goes.
  EXPECT_TRUE(settle(screen(), [detail] {
    // An idle comment command alone could mean that it has not started, so the overlay must have
    // reached content as well.
    return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
           !detail->commentListViewModel()->requestCommentListCommand().executing().get();
  }));
}

}  // namespace
