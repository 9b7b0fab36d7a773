/*
 * Checks the list response base class: copying a page, clearing it and filling it from JSON. A
 * copied page has its own list but points to the same items, so the tests compare item addresses
 * and then change the copy.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "SampleModels.h"

namespace {

std::shared_ptr<SamplePostList> pageOfThree() {
  auto page = std::make_shared<SamplePostList>();
  // Set to true because a new page starts with false; a copy that missed the flag would otherwise
  // go unnoticed.
  page->setIsLastPage(true);
  for (const char* id : {"1", "2", "3"}) {
    auto post = std::make_shared<SamplePost>();
    post->postId_ = id;
    page->appendItem(post);
  }
  return page;
}

TEST(ListNetRespondBeanTest, CopyOtherSharesItemsButNotTheList) {
  const auto source = pageOfThree();
  const auto copied = ListNetRespondBean::initWithCopyOther<SamplePostList>(source.get());
  EXPECT_TRUE(copied->isLastPage());
  ASSERT_EQ(copied->list().size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(copied->list()[i], source->list()[i]);

  // Clearing resets the flag as well as the list, so the source is checked for both.
  copied->clear();
  EXPECT_TRUE(copied->list().isEmpty());
  EXPECT_FALSE(copied->isLastPage());
  EXPECT_EQ(source->list().size(), 3);
  EXPECT_TRUE(source->isLastPage());
}

TEST(ListNetRespondBeanTest, CopyOfNothingIsEmpty) {
  // A null source still gives an object, not a null pointer.
  const auto copied = ListNetRespondBean::initWithCopyOther<SamplePostList>(nullptr);
  EXPECT_TRUE(copied->list().isEmpty());
  EXPECT_FALSE(copied->isLastPage());
}

TEST(ListNetRespondBeanTest, FillingAppendsToItemsAlreadyThere) {
  auto page = pageOfThree();
  page->initWithDictionary(QJsonObject{{"list", QJsonArray{QJsonObject{{"id", "4"}}}}});
  const auto posts = page->listOf<SamplePost>();
  // Three items were there and one is added at the end, so the new one has index 3.
  ASSERT_EQ(posts.size(), 4);
  EXPECT_EQ(posts[3]->postId_, "4");
}

TEST(ListNetRespondBeanTest, WithoutItemClassJsonItemsAreIgnored) {
  // The base class names no class for its items, so there is nothing to build from the JSON
  // object.
  const auto page = makeModel<ListNetRespondBean>(QJsonObject{{"list", QJsonArray{QJsonObject{{"id", "4"}}}}});
  EXPECT_TRUE(page->list().isEmpty());
}

}  // namespace
