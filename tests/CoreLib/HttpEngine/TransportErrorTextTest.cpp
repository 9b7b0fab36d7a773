// What a user reads when a transfer fails below HTTP: the HTTP layer's error as the engine hands it
// on (ErrorBean), in the words of the app's own error table, never Qt's.

#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

#include <gtest/gtest.h>

// Several Qt errors may share one code and text: two rows expect -1001 and three expect -1009. The
// trace shows only the code, so for those rows the Qt error has to be told from the number in
// qtWords.
TEST(TransportErrorText, EachTransportFailureReadsAsTheAppsOwnText) {
  struct Case {
    QNetworkReply::NetworkError error;
    qint64 code;
    QString text;
  };
  const Case cases[] = {
      // Qt ends a transfer whose time-out ran out as cancelled ("Operation canceled").
      {QNetworkReply::OperationCanceledError, -1001, "网络请求超时, 请稍后再试"},
      {QNetworkReply::TimeoutError, -1001, "网络请求超时, 请稍后再试"},
      {QNetworkReply::HostNotFoundError, -1003, "找不到服务器, 请检查网络设置"},
      {QNetworkReply::ConnectionRefusedError, -1004, "无法连接到服务器, 请稍后再试"},
      {QNetworkReply::RemoteHostClosedError, -1005, "网络连接已中断, 请稍后再试"},
      {QNetworkReply::TemporaryNetworkFailureError, -1009, "网络连接失败, 请检查网络设置"},
      {QNetworkReply::NetworkSessionFailedError, -1009, "网络连接失败, 请检查网络设置"},
      {QNetworkReply::UnknownNetworkError, -1009, "网络连接失败, 请检查网络设置"},
      {QNetworkReply::SslHandshakeFailedError, -1202, "无法与服务器建立安全连接, 请稍后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Matches no text in the table, so the comparison fails if Qt's wording gets through.
    const QString qtWords = QStringLiteral("Qt's own words %1").arg(int(c.error));
    const ErrorBean error = ErrorBean::errorBeanWithNSError(HttpTransferErrors::transport(c.error, qtWords));
    EXPECT_EQ(error.errorCode(), c.code);
    EXPECT_EQ(error.localizedDescription(), c.text);
    // The wording of the suggestion is left open; it just has to be there.
    EXPECT_FALSE(error.localizedRecoverySuggestion().isEmpty());
  }
}

// ContentNotFoundError stands for the errors without a row above: the code becomes -1 and the
// description passed in comes out unchanged.
TEST(TransportErrorText, AFailureWithoutATextOfOursKeepsWhatTheLayerSaid) {
  const ErrorBean error =
      ErrorBean::errorBeanWithNSError(HttpTransferErrors::transport(QNetworkReply::ContentNotFoundError, "Not found here"));
  EXPECT_EQ(error.errorCode(), -1);
  EXPECT_EQ(error.localizedDescription(), "Not found here");
}

// The reason phrase, the parser's message and the HTML page go in but must not come out as the
// description. Both 5xx statuses share one text, and both unusable answers share another.
TEST(TransportErrorText, AServersErrorPageOrAnUnusableAnswerReadsAsTheAppsOwnText) {
  const QByteArray page = "<html><title>500 Internal Server Error</title></html>";
  const struct {
    const char* name;
    PlatformError error;
    QString text;
  } cases[] = {
      {"500", HttpTransferErrors::httpStatus(500, "Internal Server Error", page), "服务器出错了, 请稍后再试"},
      {"503", HttpTransferErrors::httpStatus(503, "Service Unavailable", page), "服务器出错了, 请稍后再试"},
      {"not JSON", HttpTransferErrors::notJson("illegal value", 200, "{status:1"), "服务器数据异常, 请稍后再试"},
      {"HTML instead of JSON", HttpTransferErrors::unacceptableContentType("text/html", 200, page), "服务器数据异常, 请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorBean error = ErrorBean::errorBeanWithNSError(c.error);
    // Compared with the incoming error's own code: the conversion replaces the text but must keep
    // the code.
    EXPECT_EQ(error.errorCode(), c.error.code);
    EXPECT_EQ(error.localizedDescription(), c.text);
  }
}
