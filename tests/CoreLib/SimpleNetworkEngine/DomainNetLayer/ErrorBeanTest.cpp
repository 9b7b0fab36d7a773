/*
 * Checks how an error turns its code and message into a domain, a description for the log and the
 * texts a user sees. For codes outside the HTTP range the user text is the table's title, then the
 * message, then a generic text; HTTP codes pass the table by. Further tests load the table
 * directly, by locale and from damaged JSON, and the last ones check that copying, resetting and
 * archiving give back an equal error. The tests share no fixture, and each builds its own values.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorTextTable.h"

namespace {

TEST(ErrorBeanTest, FreshErrorHoldsNoneCode) {
  const ErrorBean error;
  // These two values are also the reset state: reinitialize(nullptr) and an archive holding
  // another type must both lead back to them.
  EXPECT_EQ(error.errorCode(), -2014);
  EXPECT_EQ(error.errorMessage(), "NONE");
}

TEST(ErrorBeanTest, PlatformErrorKeepsCodeAndDescription) {
  // A code the error table has no text for (the table's own texts: TransportErrorTextTest).
  PlatformError unreadable;
  unreadable.code = -1100;
  unreadable.localizedDescription = "The file couldn't be read.";
  const ErrorBean error = ErrorBean::errorBeanWithNSError(unreadable);
  EXPECT_EQ(error.errorCode(), -1100);
  EXPECT_EQ(error.localizedDescription(), "The file couldn't be read.");
}

TEST(ErrorBeanTest, DomainSplitsAtHttpStatusBounds) {
  // Both bounds count as HTTP: 100 and 505 are inside, 99 and 506 just outside. Negative codes and
  // the large application codes fall on the custom side.
  const struct {
    qint64 code;
    const char* domain;
  } cases[] = {{99, "CUSTOM_ERROR"}, {100, "HTTP_ERROR"}, {404, "HTTP_ERROR"}, {505, "HTTP_ERROR"},
               {506, "CUSTOM_ERROR"}, {-1001, "CUSTOM_ERROR"}, {2001, "CUSTOM_ERROR"}, {300008, "CUSTOM_ERROR"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBean::errorBeanWithErrorCode(c.code, "x").domain(), c.domain) << c.code;
  }
}

TEST(ErrorBeanTest, DescriptionNamesMessageAndCode) {
  const ErrorBean error = ErrorBean::errorBeanWithErrorCode(2001, ErrorMessages::kNoResponseData);
  // The description keeps the raw message although 2001 has a title in the table; only the user
  // text is replaced.
  EXPECT_EQ(error.description(), "Request failed with error 服务器没有返回任何数据给客户端.[2001]");
  // A server's message is shown as it came, placeholders included.
  EXPECT_EQ(ErrorBean::errorBeanWithErrorCode(300013, "打折%1").description(), "Request failed with error 打折%1[300013]");
}

TEST(ErrorBeanTest, UserTextPrefersTableTitleForCustomCodes) {
  // 2003 has a table entry, 1005 has none, 404 is an HTTP status and never uses the table.
  EXPECT_EQ(ErrorBean::errorBeanWithErrorCode(2003, ErrorMessages::kNotDictionary).localizedDescription(),
            "服务器数据异常, 请稍后再试");
  // With no table entry the message itself is shown, so messages for such codes must be fit for a
  // user to read.
  EXPECT_EQ(ErrorBean::errorBeanWithErrorCode(1005, "丢失关键参数 : phone").localizedDescription(),
            "丢失关键参数 : phone");
  EXPECT_EQ(ErrorBean::errorBeanWithErrorCode(404, "x").localizedDescription(), "x");
}

// What the answer path refuses reaches the user in the app's words, never as the message written
// for the log (which names fields and formats).
TEST(ErrorBeanTest, EveryAnswerErrorReadsAsTheTablesTitle) {
  // 2006 is listed twice because two different messages share that code, and so share one title.
  const std::pair<int, const char*> errors[] = {
      {2001, ErrorMessages::kNoResponseData}, {2002, ErrorMessages::kUnpackFailed}, {2003, ErrorMessages::kNotDictionary},
      {2005, ErrorMessages::kNoUserId},       {2006, ErrorMessages::kNoData},        {2006, ErrorMessages::kMisshapenData},
      {2007, ErrorMessages::kNoStatus},
  };
  for (const auto& [code, message] : errors) {
    const QString shown = ErrorBean::errorBeanWithErrorCode(code, QString::fromUtf8(message)).localizedDescription();
    // Needed beside the prefix check: kNoResponseData itself starts with 服务器, so the prefix alone
    // would let that raw message through.
    EXPECT_NE(shown, QString::fromUtf8(message)) << code;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("服务器"))) << code << " " << shown.toStdString();
  }
}

TEST(ErrorBeanTest, UserTextWithoutMessageOrEntryIsGenericNotEmpty) {
  // Both sources fail here: the message is null and the table has no title for this code.
  const ErrorBean error = ErrorBean::errorBeanWithErrorCode(300009, QString());
  EXPECT_FALSE(error.localizedDescription().isEmpty());
  // The code is the one detail left that tells this error from others, so the generic text must
  // carry it.
  EXPECT_TRUE(error.localizedDescription().contains("300009"));
}

TEST(ErrorBeanTest, SuggestionAndOptionComeFromTableForCustomCodesOnly) {
  const ErrorBean tabled = ErrorBean::errorBeanWithErrorCode(2001, "m");
  EXPECT_EQ(tabled.localizedRecoverySuggestion(), "请检查网络后重试");
  EXPECT_EQ(tabled.localizedOption(), "重试");
  const ErrorBean untabled = ErrorBean::errorBeanWithErrorCode(1005, "m");
  EXPECT_TRUE(untabled.localizedRecoverySuggestion().isEmpty());
  // isNull() is stricter than isEmpty(): a QString made from "" is empty but not null, and would
  // fail here.
  EXPECT_TRUE(untabled.localizedOption().isNull());
  // 500 lies between 100 and 505, so the table is not consulted.
  EXPECT_TRUE(ErrorBean::errorBeanWithErrorCode(500, "m").localizedOption().isNull());
}

TEST(ErrorBeanTest, TableIsChosenByLocaleWithChineseFallback) {
  const ErrorTextTable english = ErrorTextTable::loadForLocale("en_US");
  // ASSERT stops the test here if the entry is absent, because the next line dereferences the
  // pointer.
  ASSERT_NE(english.entryForCode(2001), nullptr);
  EXPECT_EQ(english.entryForCode(2001)->title, "The server sent no data. Please try again later.");

  // No table matches this locale, so the Chinese one is loaded instead of an empty one.
  const ErrorTextTable unknown = ErrorTextTable::loadForLocale("fr_FR");
  ASSERT_NE(unknown.entryForCode(2001), nullptr);
  EXPECT_EQ(unknown.entryForCode(2001)->title, "服务器没有返回数据, 请稍后再试");
  // A code without an entry gives a null pointer, which callers must check before reading a title.
  EXPECT_EQ(unknown.entryForCode(1005), nullptr);
}

TEST(ErrorBeanTest, MalformedTableKeepsWhatItCan) {
  // Of the four entries 12 and 14 survive. "x" is no number and 13 holds no object, so both are
  // dropped without spoiling the rest; 14 stays, but its numeric title reads as empty.
  const ErrorTextTable table = ErrorTextTable::fromJson(
      R"({"12": {"Title": "t"}, "x": {"Title": "no code"}, "13": "not an object", "14": {"Title": 5}})");
  ASSERT_NE(table.entryForCode(12), nullptr);
  EXPECT_EQ(table.entryForCode(12)->title, "t");
  EXPECT_EQ(table.entryForCode(13), nullptr);
  ASSERT_NE(table.entryForCode(14), nullptr);
  EXPECT_TRUE(table.entryForCode(14)->title.isEmpty());
  // Valid JSON whose top level is not an object gives an empty table.
  EXPECT_TRUE(ErrorTextTable::fromJson("[1, 2]").isEmpty());
}

TEST(ErrorBeanTest, ReinitializeCopiesOrResets) {
  ErrorBean error;
  const ErrorBean other = ErrorBean::errorBeanWithErrorCode(7, "seven");
  // The argument is a pointer so that null can mean a reset; the source is only read.
  error.reinitialize(&other);
  EXPECT_EQ(error, other);
  error.reinitialize(nullptr);
  EXPECT_EQ(error, ErrorBean());
}

TEST(ErrorBeanTest, ArchiveRoundTripAndForeignValues) {
  const ErrorBean error = ErrorBean::errorBeanWithErrorCode(2006, ErrorMessages::kNoData);
  const auto restored = ModelArchive::unarchive<ErrorBean>(ModelArchive::archivedData(error));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, error);

  // A server refusal without "msg" has no message, and keeps none after the round trip.
  const auto withoutMessage =
      ModelArchive::unarchive<ErrorBean>(ModelArchive::archivedData(ErrorBean::errorBeanWithErrorCode(300009, QString())));
  ASSERT_TRUE(withoutMessage.has_value());
  EXPECT_EQ(withoutMessage->errorCode(), 300009);
  // Guards against the default message: a restored error that kept "NONE" from its fresh state
  // would show that word to the user.
  EXPECT_TRUE(withoutMessage->errorMessage().isEmpty()) << withoutMessage->errorMessage().toStdString();

  // A text where an error belongs reads as a fresh error; cut bytes read as nothing.
  const auto foreign = ModelArchive::unarchive<ErrorBean>(ModelArchive::archivedData(QString("oops")));
  // has_value() does not reveal the wrong type, since the bytes themselves were readable; the
  // caller simply gets code -2014.
  ASSERT_TRUE(foreign.has_value());
  EXPECT_EQ(*foreign, ErrorBean());
  const QByteArray bytes = ModelArchive::archivedData(error);
  EXPECT_FALSE(ModelArchive::unarchive<ErrorBean>(bytes.left(bytes.size() - 3)).has_value());
}

}  // namespace
