/*
 * Checks two generic operations that work from a model's declared fields: copying, and the text
 * dump behind description(). Copies are compared by value for plain fields and by address for
 * nested models, because a copy is shallow. The dumps are compared character by character,
 * including the carriage returns and uneven spaces.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/BeanPropertiesDescription.h"
#include "SampleModels.h"

namespace {

TEST(CopyTest, CopyHasEqualValuesAndSharesNestedObjects) {
  auto post = std::make_shared<SamplePost>();
  post->postId_ = "p";
  post->setCreateTime(99);
  post->isTop_ = true;
  post->author_ = std::make_shared<SampleAuthor>();
  post->tippers_ = {post->author_};
  post->tags_ = {"a"};
  // This field is neither filled from JSON nor archived, yet a copy carries it.
  post->localMark_ = 3;

  const auto copied = post->copyAs<SamplePost>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, post);
  EXPECT_EQ(copied->postId_, "p");
  EXPECT_EQ(copied->createTime(), 99);
  EXPECT_TRUE(copied->isTop_);
  EXPECT_EQ(copied->tags_, post->tags_);
  EXPECT_EQ(copied->localMark_, 3);
  // The nested model is the same object: a change through one holder shows in the other.
  ASSERT_EQ(copied->author_, post->author_);
  copied->author_->nickname_ = "changed";
  EXPECT_EQ(post->author_->nickname_, "changed");
  EXPECT_EQ(copied->tippers_[0], post->author_);
  // Changing the copy's own fields leaves the source alone.
  copied->postId_ = "q";
  EXPECT_EQ(post->postId_, "p");
}

TEST(CopyTest, MutableCopyIsAFullCopyOfTheSameClass) {
  auto post = std::make_shared<SamplePost>();
  post->postId_ = "p";
  const std::shared_ptr<BaseModel> copied = post->mutableCopy();
  ASSERT_NE(copied, nullptr);
  // The copy comes back typed as the base class. This asks for its exact class, which the
  // unchecked cast below relies on.
  EXPECT_TRUE(copied->isMemberOfClass(SamplePost::staticClassInfo()));
  EXPECT_EQ(std::static_pointer_cast<SamplePost>(copied)->postId_, "p");
}

const QString kCR = "\r";
// The spacing is uneven: two spaces before the name and one after it.
QString banner(const QString& name) { return QString(22, '-') + "  " + name + " " + QString(22, '-'); }

TEST(DescriptionTest, DumpListsOwnFieldsThenTheSuperclassBlock) {
  SamplePost post;
  post.postId_ = "p";
  post.setCreateTime(5);
  const QString dump = BeanPropertiesDescription(post);
  // An absent text is shown as (null), so it can be told from an empty one.
  EXPECT_TRUE(dump.startsWith("\r\r\r " + banner("SamplePost") + kCR + " \r[postId  =  p] \r[title  =  (null)]"))
      << dump.toStdString();
  EXPECT_TRUE(dump.contains(" \r[author  =  (null)] ")) << dump.toStdString();
  EXPECT_TRUE(dump.contains(" \r\r " + banner("SamplePost") + "\r\r " + banner("ListItem") + kCR +
                            " \r[createTime  =  5] \r\r " + banner("ListItem") + kCR + " \r\r\r"))
      << dump.toStdString();
  EXPECT_TRUE(dump.endsWith(banner("ListItem") + kCR + " \r\r\r"));
  EXPECT_EQ(post.description(), dump);
}

TEST(DescriptionTest, DumpStopsAtBaseModel) {
  SampleAuthor author;
  author.level_ = 2;
  // BaseModel gets no banner of its own. The object's own closing banner is followed by two
  // carriage returns, a superclass's by one, so this dump ends differently from the one above.
  EXPECT_EQ(BeanPropertiesDescription(author),
            "\r\r\r " + banner("SampleAuthor") + kCR +
                " \r[authorId  =  (null)] \r[nickname  =  (null)] \r[level  =  2] \r\r " + banner("SampleAuthor") +
                "\r\r \r\r\r");
}

}  // namespace
