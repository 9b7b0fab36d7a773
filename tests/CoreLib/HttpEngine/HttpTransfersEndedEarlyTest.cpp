// Transfers the client gives up on (cancelled, or timed out) against a server that holds them:
// each one's connection ends on the wire as well, and the manager's connections to that server are
// free for the next request at once.
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "NetLayerOutcome.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/LocalHttpPeers/StallingHttpServer.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// More than the six connections the network access manager keeps to one server.
constexpr int kTransfers = 8;
constexpr int kManagerConnectionsPerServer = 6;
// How soon after the server lets go it finds a connection the client gave up on ended. A bound on
// "soon" with room for a loaded machine, not a speed: a connection left open stays open until the
// process ends.
constexpr int kEndedSoonMs = 5000;

enum class HeldTransfer { Upload, Download };
enum class GiveUp { Cancel, Timeout };

struct EndedEarlyCase {
  const char* name;
  HeldTransfer kind;
  GiveUp ending;
};

class HttpTransfersEndedEarlyTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    // Larger than what the sockets' buffers on both sides take in, so a held upload stalls.
    picture_ = folder_.filePath("picture.jpg");
    QFile file(picture_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray piece(1024 * 1024, 'p');
    for (int i = 0; i < 32; ++i) file.write(piece);
  }

  QTemporaryDir folder_;
  QString picture_;
};

TEST_F(HttpTransfersEndedEarlyTest, EachEndsOnTheWireAndTheNextRequestIsAnsweredAtOnce) {
  const EndedEarlyCase cases[] = {
      {"uploads cancelled through their handles", HeldTransfer::Upload, GiveUp::Cancel},
      {"uploads timed out", HeldTransfer::Upload, GiveUp::Timeout},
      {"downloads cancelled mid-body", HeldTransfer::Download, GiveUp::Cancel},
  };
  for (const EndedEarlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVirtualScheduler clock;
    StallingHttpServer server;
    SimpleNetworkEngineSingleton& engine = SimpleNetworkEngineSingleton::sharedInstance();

    int progressed = 0, failures = 0, successes = 0;
    std::vector<ErrorBean> errors;
    NetLayerOutcome plain;  // the request sent after the others were given up on
    // Declared after everything their blocks write to: however the row ends, whatever still runs is
    // cancelled and what that leaves on the main queue (the cancellations' outcomes, the replies let
    // go) runs before anything of the row goes, so nothing of it reaches the next row or test.
    struct CancelledAtTheEnd : std::vector<NetRequestHandle> {
      ~CancelledAtTheEnd() {
        for (const NetRequestHandle& handle : *this) handle->cancel();
        MainQueue::drain();
      }
    } handles;
    for (int i = 0; i < kTransfers; ++i) {
      bool first = true;
      auto progress = [&progressed, first](double) mutable {
        if (first) ++progressed;
        first = false;
      };
      auto failed = [&](const ErrorBean& error) {
        ++failures;
        errors.push_back(error);
      };
      if (c.kind == HeldTransfer::Upload) {
        handles.push_back(engine.requestFileUploadWithUrl(server.url("/uploadimage"), {{"token", "t"}}, "image", picture_,
                                                          progress, [&](const QString&, const QString&) { ++successes; }, failed));
      } else {
        handles.push_back(engine.requestDownloadFileWithUrl(server.url("/stream"), folder_.filePath(QString::number(i)),
                                                            progress, [&](const QString&) { ++successes; }, failed));
      }
    }
    // The manager's connections are all taken, each with a transfer under way; the rest wait for one.
    ASSERT_TRUE(waitUntil([&] { return server.heldConnections() == kManagerConnectionsPerServer && progressed == kManagerConnectionsPerServer; },
                          10000))
        << server.heldConnections() << " held, " << progressed << " progressed";

    if (c.ending == GiveUp::Cancel) {
      for (const NetRequestHandle& handle : handles) handle->cancel();
    } else {
      // Progress that was still on its way moves a time-out on: the clock goes on until all are out.
      ASSERT_TRUE(waitUntil([&] {
        clock.advance(HttpRequestBuilder::kRequestTimeoutMs);
        return failures == kTransfers;
      }, 10000));
      for (const ErrorBean& error : errors) EXPECT_EQ(error.errorCode(), HttpTransferErrors::transport(QNetworkReply::TimeoutError, {}).code);
    }
    for (const NetRequestHandle& handle : handles) EXPECT_FALSE(handle->isBusy());

    // While the server still holds whatever it was sent, a request to it goes out on a free
    // connection and is answered.
    handles.push_back(HttpEngineOfAFNetworkingSingleton::sharedInstance().requestDomainBeanWithUrlString(
        server.url("/heartbeat"), "GET", {}, {}, nullptr, 0, plain.successed(), plain.failed()));
    EXPECT_TRUE(waitUntil([&] { return plain.done(); }, 10000)) << "the request waited for a connection";
    EXPECT_TRUE(plain.succeeded) << plain.error.localizedDescription.toStdString();
    EXPECT_EQ(plain.body, StallingHttpServer::kShortAnswer);

    // Let go, the server reads or writes on and finds every held connection ended by the client.
    server.release();
    const auto allEnded = [&] {
      const auto ends = server.endsAfterRelease();
      return std::all_of(ends.begin(), ends.end(), [](const auto& end) { return end.has_value(); });
    };
    EXPECT_TRUE(waitUntil(allEnded, kEndedSoonMs));
    for (const auto& end : server.endsAfterRelease()) {
      EXPECT_TRUE(end.has_value()) << "a connection the client gave up on is still open";
      if (end) {
        EXPECT_LT(end->count(), kEndedSoonMs);
      }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, c.ending == GiveUp::Timeout ? kTransfers : 0) << "a cancelled transfer calls no block";
  }
}

}  // namespace
