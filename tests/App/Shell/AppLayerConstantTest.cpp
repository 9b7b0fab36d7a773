#include "App/Shell/AppLayerConstant.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include <gtest/gtest.h>

namespace {

// The page addresses follow the base address of the moment, with one slash between.
TEST(AppLayerConstant, PageAddressesAreBuiltOnTheCurrentBaseAddress) {
  ScopedEngineSeams seams;
  seams.useServerBaseUrl(QStringLiteral("http://127.0.0.1:9000/"));
  EXPECT_EQ(AppLayerConstant::UserAgreementURL(), "http://127.0.0.1:9000/protocol");
  EXPECT_EQ(AppLayerConstant::ApplyTopicManagerURL(), "http://127.0.0.1:9000/instructions");
  EXPECT_EQ(AppLayerConstant::ExpURL(), "http://127.0.0.1:9000/exp");
  EXPECT_EQ(AppLayerConstant::HowToGetMoneyURL(), "http://127.0.0.1:9000/coin");
  EXPECT_EQ(AppLayerConstant::HowToGetGiveFlowerURL(), "http://127.0.0.1:9000/prop");
  EXPECT_EQ(AppLayerConstant::GuideURL(), "http://127.0.0.1:9000/guide");
  // The user id goes in as it is, even one that looks like a placeholder of the format.
  EXPECT_EQ(AppLayerConstant::InviteWithUserId("u%1 7"), "http://127.0.0.1:9000/invite/#/?id=u%1 7");
}

TEST(AppLayerConstant, TheStarsTopicsByKind) {
  EXPECT_EQ(AppLayerConstant::STAR_ID_OF_MXY(), "5a3c9e1d7b2f40c8e6d19a47");
  EXPECT_EQ(StarTopicIdOfKind(StarTopicKindEnumImageText), "1");
  EXPECT_EQ(StarTopicIdOfKind(StarTopicKindEnumVoice), "2");
  EXPECT_EQ(StarTopicIdOfKind(StarTopicKindEnum(3)), "");
  EXPECT_EQ(StarTopicNameOfKind(StarTopicKindEnumImageText), "穆星遥图文帖子");
  EXPECT_EQ(StarTopicNameOfKind(StarTopicKindEnumVoice), "穆星遥语音帖子");
  EXPECT_EQ(StarTopicNameOfKind(StarTopicKindEnum(0)), "");
}

}  // namespace
