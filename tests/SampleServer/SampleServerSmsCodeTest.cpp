/*
 * Checks over HTTP that a request for a verification code is answered and logged, and that the
 * logged code completes a registration. While a test runs, the log goes to a sink that gathers its
 * lines, and the earlier sink comes back afterwards. The tests compare those lines with the status
 * in the server's JSON answers.
 */
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "SampleServer/SampleServerLog.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>

#include <httplib.h>

namespace {

// No SMS leaves the sample server: the code it "sends" is the fixed one of its settings, and it says
// so in its log, so a person registering by hand can read it there.
class SampleServerSmsCodeTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    previous_ = SampleServerLog::setSink([this](const QString& line) {
      // The client blocks the test's thread until the answer comes, so lines can arrive from
      // another thread.
      QMutexLocker lock(&mutex_);
      lines_ << line;
    });
  }
  void TearDown() override {
    // The sink captures this test object, so it has to go before the object does.
    SampleServerLog::setSink(previous_);
    SampleServerFixture::TearDown();
  }
  QStringList lines() {
    QMutexLocker lock(&mutex_);
    return lines_;
  }
  int askForCode(const std::string& phone) {
    httplib::Client client("127.0.0.1", server().port());
    auto answer = client.Post("/verificationcode", "phone=" + phone, "application/x-www-form-urlencoded");
    // -1 means no HTTP answer came, which keeps a failed connection apart from a refusal's 0.
    return answer ? QJsonDocument::fromJson(QByteArray::fromStdString(answer->body)).object().value("status").toInt() : -1;
  }

  QMutex mutex_;
  QStringList lines_;
  SampleServerLog::Sink previous_;
};

TEST_F(SampleServerSmsCodeTest, ACodeAskedForIsLoggedWithThePhoneAndIsTheOneRegistrationAccepts) {
  const QString code = server().dataValue("settings").toObject().value("verificationCode").toString();
  ASSERT_EQ(code.size(), 6);
  EXPECT_EQ(askForCode("13900000123"), 1);
  // Comparing the whole list also rules out a second line for the same request.
  EXPECT_EQ(lines(), QStringList{"SMS code for 13900000123: " + code});

  httplib::Client client("127.0.0.1", server().port());
  auto registered = client.Post("/register", "phone=13900000123&password=e14fcd72fc01736928c70c08a0328de5&verifcode=" + code.toStdString(),
                                "application/x-www-form-urlencoded");
  ASSERT_TRUE(registered);
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(registered->body)).object().value("status").toInt(), 1);
}

TEST_F(SampleServerSmsCodeTest, ARefusedPhoneGetsNoCodeAndNoLogLine) {
  EXPECT_EQ(askForCode("12345"), 0);
  EXPECT_TRUE(lines().isEmpty());
}

}  // namespace
