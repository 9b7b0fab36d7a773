#include "Platform/Web/ScriptBridgeCall.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QUrl>

#include <optional>

namespace {

// Escapes reserved characters too, so a "?params=" inside an argument becomes %3Fparams%3D and
// cannot be taken for the separator.
QString escaped(const QString& text) { return QString::fromUtf8(QUrl::toPercentEncoding(text)); }

// Where isCall is false, method and parameters are not compared.
struct BridgeCase {
  const char* name;
  QString address;
  bool isCall;
  QString method;
  QString parameters;
};

// Has to stand before kCases, which uses it while being initialised. With 100000 x's and 32
// characters around them it comes to 100032.
const QString kLongArgument = QStringLiteral("{\"shareUrl\":\"http://127.0.0.1/%1\"}").arg(QString(100000, QLatin1Char('x')));

// In the line-break row, the raw CR LF inside the method and the raw newline and tab before the
// value vanish, while %0A and %09 come out as a real newline and tab. Dropping therefore has to
// act on the text as written, before unescaping.
const BridgeCase kCases[] = {
    {"plain call", "oc-js://openAppStory?params={\"apkUrl\":\"http://a.cn/x\"}", true, "openAppStory",
     "{\"apkUrl\":\"http://a.cn/x\"}"},
    {"escaped JSON is unescaped as UTF-8",
     "oc-js://shareInvitation?params=" + escaped("{\"shareUrl\":\"http://a.cn/邀请?id=1&b=2\"}"), true,
     "shareInvitation", "{\"shareUrl\":\"http://a.cn/邀请?id=1&b=2\"}"},
    {"no separator: empty parameters", "oc-js://shareInvitation", true, "shareInvitation", ""},
    {"separator with nothing after it", "oc-js://shareInvitation?params=", true, "shareInvitation", ""},
    {"nothing after the scheme", "oc-js://", true, "", ""},
    {"a separator inside the JSON stays in it",
     "oc-js://shareInvitation?params=" + escaped("{\"shareUrl\":\"http://a.cn/?params=7\"}"), true,
     "shareInvitation", "{\"shareUrl\":\"http://a.cn/?params=7\"}"},
    {"written line breaks and tabs are dropped, escaped ones kept",
     "oc-js://open\r\nAppStory?params={\"apkUrl\":\n\t\"a%0Ab%09c\"}", true, "openAppStory",
     "{\"apkUrl\":\"a\nb\tc\"}"},
    {"a lone carriage return stays", "oc-js://openAppStory?params={\"a\":\"x\ry\"}", true, "openAppStory",
     "{\"a\":\"x\ry\"}"},
    {"scheme in upper case", "OC-JS://openAppStory?params={}", true, "openAppStory", "{}"},
    {"method case is kept as written", "oc-js://OPENAPPSTORY?params={}", true, "OPENAPPSTORY", "{}"},
    {"long argument", "oc-js://shareInvitation?params=" + escaped(kLongArgument), true, "shareInvitation",
     kLongArgument},
    {"inside another address's query", "http://a.cn/page?next=oc-js://openAppStory?params={}", false, "", ""},
    {"escaped inside another address", "http://a.cn/?u=" + escaped("oc-js://openAppStory?params={}"), false, "", ""},
    {"after leading text", " oc-js://openAppStory?params={}", false, "", ""},
    {"another scheme", "weixin://openAppStory?params={}", false, "", ""},
    {"the scheme without slashes", "oc-js:openAppStory?params={}", false, "", ""},
    {"a page address", "https://127.0.0.1/invite/#/?id=7", false, "", ""},
    {"empty", "", false, "", ""},
};

TEST(ScriptBridgeCall, ReadsOnlyAddressesThatStartWithTheBridgeScheme) {
  for (const BridgeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<ScriptBridgeCall> call = ScriptBridgeCall::parse(c.address);
    ASSERT_EQ(call.has_value(), c.isCall);
    if (!call) continue;
    EXPECT_EQ(call->method.toStdString(), c.method.toStdString());
    // The sizes are compared apart and the message is cut to 200 characters, so a mismatch in the
    // long argument does not flood the output.
    EXPECT_EQ(call->parameters.size(), c.parameters.size());
    EXPECT_TRUE(call->parameters == c.parameters) << call->parameters.left(200).toStdString();
  }
}

// The whole name has to match: "openAppStor" is refused although the call's method begins with
// those letters.
TEST(ScriptBridgeCall, MatchesMethodsWithoutCaseAsHostsArriveLowercased) {
  const std::optional<ScriptBridgeCall> call = ScriptBridgeCall::parse(QStringLiteral("oc-js://openappstory?params={}"));
  ASSERT_TRUE(call);
  EXPECT_TRUE(call->isMethod(QStringLiteral("openAppStory")));
  EXPECT_FALSE(call->isMethod(QStringLiteral("shareInvitation")));
  EXPECT_FALSE(call->isMethod(QStringLiteral("openAppStor")));
}

// Being valid JSON is not enough: an array, a number and a string are refused like cut-off text,
// while {} counts as an object with nothing in it.
TEST(ScriptBridgeCall, ParametersAreAJsonObjectOrNothing) {
  struct Row {
    QString parameters;
    bool isObject;
  } rows[] = {
      {"{\"apkUrl\":\"http://a.cn\"}", true}, {"{}", true},  {"", false},        {"[1,2]", false},
      {"42", false},                          {"{\"a\":", false}, {"\"text\"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.parameters.toStdString());
    // Filled in by hand, so these rows test parameterObject without depending on parse.
    ScriptBridgeCall call;
    call.parameters = row.parameters;
    EXPECT_EQ(call.parameterObject().has_value(), row.isObject);
  }
  ScriptBridgeCall call;
  call.parameters = QStringLiteral("{\"apkUrl\":\"http://a.cn\"}");
  EXPECT_EQ(call.parameterObject()->value("apkUrl").toString(), "http://a.cn");
}

}  // namespace
