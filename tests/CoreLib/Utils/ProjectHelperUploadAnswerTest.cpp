/*
 * Checks how the body of an upload answer turns into a file id or an ErrorBean, and what form an
 * encryption key has. A table of bodies goes through uploadFileIdFromServerResponseBody: a usable
 * one yields the id and leaves the error equal to a default ErrorBean, a refused one yields a null
 * id and code -1. The key test pins form, repeatability and dependence on the id, not a concrete
 * value.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/Utils/ProjectHelper.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(ProjectHelperUploadAnswer, AnswersTheIdOrSaysWhyTheAnswerIsUnusable) {
  struct Case {
    QString body;
    QString id;       // null when the answer is refused
    QString message;  // the refusal's message; empty means any (the parser's own text)
  };
  const Case cases[] = {
      {R"({"status":1,"msg":"","data":{"_id":"5f1e"}})", "5f1e", {}},
      {R"({"status":"1","data":{"_id":"abc"}})", "abc", {}},
      {R"({"status":1,"data":{"_id":42}})", {}, "服务器返回 _id 为空."},
      {R"({"status":1,"data":{"_id":""}})", {}, "服务器返回 _id 为空."},
      {R"({"status":1,"data":{"_id":null}})", {}, "服务器返回 _id 为空."},
      {R"({"status":0,"msg":"文件太大"})", {}, "文件太大"},
      {R"({"status":300011})", {}, ""},
      {R"({"msg":"x","data":{}})", {}, "服务器返回的数据中, 丢失关键字段 status"},
      {R"({"status":1,"msg":""})", {}, "服务器返回的数据中, 丢失关键字段 data"},
      {R"({"status":1,"data":{"url":"x"}})", {}, "服务器返回的数据中, 丢失关键字段 fileUrl"},
      {R"({"status":1,"data":"abc"})", {}, "服务器返回的数据中, data 不是对象"},
      {R"([1,2])", {}, "json 解析失败!-->responseBody = [1,2] "},
      {R"("just text")", {}, "json 解析失败!-->responseBody = \"just text\" "},
      {"<html>", {}, {}},
      {QString(), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    ErrorBean error;
    const QString id = ProjectHelper::uploadFileIdFromServerResponseBody(c.body, &error);
    EXPECT_EQ(id, c.id);
    // QString's == takes null and empty as equal, so nullness needs its own check: an id of "" for
    // the "_id":"" row would pass above and fail here.
    EXPECT_EQ(id.isNull(), c.id.isNull());
    if (c.id.isNull()) {
      EXPECT_EQ(error.errorCode(), -1);
      // Null and empty differ here. The "" of the 300011 row is not null, so its message must
      // really be empty; the {} of the "<html>" row is null, skips this and needs just some text
      // below.
      if (!c.message.isNull()) {
        EXPECT_EQ(error.errorMessage(), c.message);
      }
      EXPECT_FALSE(c.message.isNull() && error.errorMessage().isEmpty());
    } else {
      EXPECT_EQ(error, ErrorBean());
    }
  }
  // No out error asked for: still no crash, still no id.
  EXPECT_TRUE(ProjectHelper::uploadFileIdFromServerResponseBody("{", nullptr).isNull());
}

TEST(ProjectHelperEncryptionKey, Is32LowerHexDigitsThatDependOnTheId) {
  const QString a = ProjectHelper::encryptionKey("1234567890");
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(a).hasMatch()) << a.toStdString();
  EXPECT_EQ(a, ProjectHelper::encryptionKey("1234567890"));
  EXPECT_NE(a, ProjectHelper::encryptionKey("1234567891"));
}

}  // namespace
