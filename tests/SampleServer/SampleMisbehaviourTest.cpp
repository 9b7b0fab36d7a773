/*
 * Checks that a seed fixes a repeatable run of faults, that each kind spoils a body in its own
 * way, and that the spoilt answers arrive over HTTP. The tests deal the plan themselves with
 * faultsOf, give the server the same seed and compare answer i with fault i, so those requests
 * must go one at a time and in order. A late answer blocks its client until it is let go, so
 * requests run on a second thread while the test watches the server's held answers and releases
 * them. The last tests cover faults tied to one path and the ways held answers are let go.
 */
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "SampleServer/SampleMisbehaviour.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <future>
#include <set>

namespace {

// Starts a fresh plan on each call, so element i is the fault the seed deals to request i. Calling
// it again with a larger count gives a longer run from the same beginning.
std::vector<SampleFault> faultsOf(quint64 seed, int count) {
  SampleMisbehaviour plan(seed);
  std::vector<SampleFault> faults;
  for (int i = 0; i < count; ++i) faults.push_back(plan.next());
  return faults;
}

bool sameFaults(const std::vector<SampleFault>& a, const std::vector<SampleFault>& b) {
  // The sizes are compared first so that indexing b below stays in range.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].delayMs != b[i].delayMs) return false;
  return true;
}

TEST(SampleMisbehaviourPlan, TheSameSeedDealsTheSameFaultsAboutThreeInTenTheKindsInTurn) {
  EXPECT_TRUE(sameFaults(faultsOf(7, 2000), faultsOf(7, 2000)));
  EXPECT_FALSE(sameFaults(faultsOf(7, 200), faultsOf(8, 200)));

  // The seeds include both ends of the 64-bit range, 0 and ~0.
  for (quint64 seed : {0ull, 1ull, 42ull, 20261213ull, ~0ull}) {
    SCOPED_TRACE(seed);
    const std::vector<SampleFault> faults = faultsOf(seed, 4000);
    int spoilt = 0;
    // Whatever the seed, the first fault is a late one and the others follow in enum order.
    // Requests without a fault do not use up a turn.
    int expectedKind = SampleFaultKindLate;
    for (const SampleFault& fault : faults) {
      if (fault.kind == SampleFaultKindNone) continue;
      ++spoilt;
      EXPECT_EQ(fault.kind, expectedKind);
      // Wraps from the last kind to the first. This relies on the kinds having consecutive values
      // from Late to WrongTypes.
      expectedKind = expectedKind == SampleFaultKindWrongTypes ? SampleFaultKindLate : expectedKind + 1;
      if (fault.kind == SampleFaultKindLate) {
        EXPECT_GE(fault.delayMs, 1);
        EXPECT_LE(fault.delayMs, SampleMisbehaviour::kMaxDelayMs);
      } else {
        EXPECT_EQ(fault.delayMs, 0);
      }
    }
    // Three in ten of 4000 is 1200; the bounds leave room for chance, from above 1080 to below
    // 1320.
    EXPECT_GT(spoilt, 4000 * 27 / 100);
    EXPECT_LT(spoilt, 4000 * 33 / 100);
  }
}

TEST(SampleMisbehaviourPlan, EachKindSpoilsABodyItsOwnWay) {
  const QByteArray envelope = R"({"status":1,"msg":"","data":{"a":"x","b":2,"c":true,"d":[{"e":"y","f":3}],"g":{"h":"z"}}})";
  const QJsonObject usual = QJsonDocument::fromJson(envelope).object();
  auto parsed = [](const QByteArray& body) { return QJsonDocument::fromJson(body); };

  // The second argument tells whether the body is JSON; the picture further down is passed with
  // false.
  EXPECT_TRUE(parsed(SampleMisbehaviour::malformed(envelope, true)).isNull());
  const QByteArray truncated = SampleMisbehaviour::truncated(envelope);
  EXPECT_TRUE(parsed(truncated).isNull());
  // Being a prefix of the envelope shows that the body was only cut, not altered.
  EXPECT_TRUE(envelope.startsWith(truncated));

  const QJsonObject missing = parsed(SampleMisbehaviour::withoutFields(envelope, true)).object();
  EXPECT_EQ(missing["status"], usual["status"]);
  EXPECT_EQ(missing["msg"], usual["msg"]);
  // Within data, every second field goes, beginning with the first: of a, b, c, d, g only b and d
  // stay. The same is done inside the list, where e goes and f stays. The envelope's own status
  // and msg are kept, so the answer still reads as a success and the damage is met in its data.
  EXPECT_EQ(missing["data"].toObject(), (QJsonObject{{"b", 2}, {"d", QJsonArray{QJsonObject{{"f", 3}}}}}));

  const QJsonObject wrong = parsed(SampleMisbehaviour::withWrongTypes(envelope, true)).object();
  EXPECT_EQ(wrong["status"], usual["status"]);
  const QJsonObject data = wrong["data"].toObject();
  // The fields that would have been dropped (a, c, g, and e in the list) keep their names here and
  // change only their type.
  EXPECT_EQ(data.keys(), usual["data"].toObject().keys());
  EXPECT_TRUE(data["a"].isDouble());   // was a string
  EXPECT_EQ(data["b"], 2);             // every other field keeps its type
  EXPECT_TRUE(data["c"].isString());   // was a bool
  EXPECT_TRUE(data["g"].isArray());    // was an object
  EXPECT_TRUE(data["d"][0]["e"].isDouble());

  // A body that is not JSON has no fields to drop or retype, so both of those kinds cut it to
  // half, 400 bytes to 200. Malforming it changes bytes but keeps the length.
  const QByteArray picture(400, '\x11');
  const QByteArray garbled = SampleMisbehaviour::malformed(picture, false);
  EXPECT_EQ(garbled.size(), picture.size());
  EXPECT_NE(garbled, picture);
  for (const QByteArray& shortened :
       {SampleMisbehaviour::withoutFields(picture, false), SampleMisbehaviour::withWrongTypes(picture, false)})
    EXPECT_EQ(shortened, picture.left(200));
}

class SampleMisbehaviourTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    server().addOperation("fields", [](SampleOperationRequest&) { return SampleOperationResult::ok(usualData()); });
    server().addFile("files/picture.bin", QByteArray(3000, '\x42'), "image/jpeg");
  }

  // Used both for the server's answer and for the expected body, so the two stay alike when a
  // field changes.
  static QJsonObject usualData() {
    return QJsonObject{{"name", "星"}, {"count", 12}, {"open", true}, {"list", QJsonArray{QJsonObject{{"id", "p1"}}}}, {"user", QJsonObject{{"id", "u1"}}}};
  }

  // One request, to the operation (even index) or the picture (odd); a late one is let go as soon as
  // the server holds it, after checking that it is held for the delay the plan dealt.
  httplib::Result fetch(int index, const SampleFault& expected) {
    const std::string path = index % 2 == 0 ? "/fields" : "/files/picture.bin";
    const int port = server().port();
    // Runs on its own thread because a late answer does not return until releaseLateAnswers is
    // called below; a plain call would block the test before it got there. Path and port are
    // captured by value, so the thread does not touch the fixture.
    auto answer = std::async(std::launch::async, [path, port] { return httplib::Client("127.0.0.1", port).Get(path); });
    if (expected.kind == SampleFaultKindLate) {
      EXPECT_TRUE(waitUntil([this] { return !server().heldLateAnswers().empty(); })) << "the late answer was never held";
      // Comparing the whole list shows that exactly one answer is held, with the dealt delay. The
      // release then spares the test from waiting that delay out.
      EXPECT_EQ(server().heldLateAnswers(), std::vector<int>{expected.delayMs});
      server().releaseLateAnswers();
    }
    return answer.get();
  }

  // What arrived is the fault that was dealt: checked on the wire.
  static void expectOnTheWire(int index, const SampleFault& fault, const httplib::Result& result) {
    const bool picture = index % 2 == 1;
    // What an unspoilt answer looks like. QJsonObject keeps its keys sorted, so this compact text
    // does not depend on the order in which the fields are written.
    const QByteArray usual = picture ? QByteArray(3000, '\x42')
                                     : QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", usualData()}}).toJson(QJsonDocument::Compact);
    // httplib reports a body that ends early as a failed request, so there is no status or body to
    // look at and the check ends here.
    if (fault.kind == SampleFaultKindConnectionCut) {
      EXPECT_FALSE(result) << "the body should have been cut short";
      return;
    }
    // A fatal failure leaves only this helper; the calling loop goes on to its next request.
    ASSERT_TRUE(result);
    const QByteArray body = QByteArray::fromStdString(result->body);
    if (fault.kind == SampleFaultKindServerError) {
      EXPECT_EQ(result->status, 500);
      EXPECT_TRUE(body.contains("Internal Server Error"));
      return;
    }
    EXPECT_EQ(result->status, 200);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    switch (fault.kind) {
      case SampleFaultKindNone:
      case SampleFaultKindLate:
        // JSON is parsed and written compactly again before comparing, so white space does not
        // count; the picture is compared byte for byte.
        EXPECT_EQ(picture ? body : document.toJson(QJsonDocument::Compact), usual);
        break;
      case SampleFaultKindMalformedJson:
        EXPECT_NE(body, usual);
        if (!picture) {
          EXPECT_TRUE(document.isNull());
        }
        break;
      case SampleFaultKindTruncatedJson:
        // Integer division: the picture's 3000 bytes arrive as 1500.
        EXPECT_EQ(body, usual.left(usual.size() / 2));
        break;
      case SampleFaultKindMissingFields:
      case SampleFaultKindWrongTypes:
        if (picture) {
          EXPECT_EQ(body, usual.left(usual.size() / 2));
        } else {
          const QJsonObject data = document.object()["data"].toObject();
          EXPECT_EQ(document.object()["status"], 1);
          EXPECT_FALSE(data.isEmpty());
          // Some data must be left and must differ from the usual. The key checks below then tell
          // the two kinds apart: dropped fields leave fewer keys, while wrong types leave the same
          // ones.
          EXPECT_NE(data, usualData());
          if (fault.kind == SampleFaultKindMissingFields) {
            EXPECT_LT(data.size(), usualData().size());
          }
          if (fault.kind == SampleFaultKindWrongTypes) {
            EXPECT_EQ(data.keys(), usualData().keys());
          }
        }
        break;
      // Cut connections and server errors have returned above, so reaching this means a kind the
      // switch does not know.
      default:
        ADD_FAILURE() << "unexpected kind " << fault.kind;
    }
  }
};

TEST_F(SampleMisbehaviourTest, EveryKindOfFaultArrivesOnTheWireAsDealtAndBehavingMakesEveryAnswerRight) {
  constexpr quint64 seed = 2026;
  // At about three in ten, 70 requests meet some 21 faults, and as the kinds come in turn that is
  // enough to see each of them.
  constexpr int count = 70;
  const std::vector<SampleFault> plan = faultsOf(seed, count);
  std::set<int> kindsSeen;
  for (const SampleFault& fault : plan) kindsSeen.insert(fault.kind);
  // The + 1 is for SampleFaultKindNone, which is in the set too.
  ASSERT_EQ(kindsSeen.size(), size_t(SampleMisbehaviour::kKindCount + 1)) << "the seed should deal every kind";

  // Twice from the same seed: the same faults again, request for request.
  for (int round = 0; round < 2; ++round) {
    // Giving the seed again restarts the plan at its first fault, so the second round lines up
    // with plan from index 0.
    server().misbehave(seed);
    EXPECT_TRUE(server().isMisbehaving());
    // Empties the record so that entry i of requests() belongs to request i of this round.
    server().clearRequests();
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", request " << i << ": "
                                      << SampleMisbehaviour::kindName(plan[size_t(i)].kind).toStdString());
      expectOnTheWire(i, plan[size_t(i)], fetch(i, plan[size_t(i)]));
    }
    const std::vector<SampleRecordedRequest> seen = server().requests();
    ASSERT_EQ(seen.size(), size_t(count));
    // Compares the fault the server recorded for each request with the plan, apart from what the
    // client could observe.
    for (int i = 0; i < count; ++i) EXPECT_EQ(seen[size_t(i)].fault.kind, plan[size_t(i)].kind) << i;
  }

  server().behave();
  EXPECT_FALSE(server().isMisbehaving());
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // A default SampleFault means an unspoilt answer.
    expectOnTheWire(i, SampleFault{}, fetch(i, SampleFault{}));
  }
}

TEST_F(SampleMisbehaviourTest, AFaultOfOnePathSpoilsEveryAnswerOfThatPathOnly) {
  for (int kind = SampleFaultKindLate; kind <= SampleFaultKindWrongTypes; ++kind) {
    // Only a late fault carries a delay; fetch expects to see exactly this 1234 among the held
    // answers.
    const SampleFault fault{SampleFaultKind(kind), kind == SampleFaultKindLate ? 1234 : 0};
    SCOPED_TRACE(SampleMisbehaviour::kindName(fault.kind).toStdString());
    // Removes the picture's fault left by the previous kind, which would otherwise spoil the check
    // of the other path.
    server().clearOverrides();
    server().answerWithFault("fields", fault);
    // Asked twice to show that the fault stays on the path and is not used up by the first answer.
    for (int round = 0; round < 2; ++round) expectOnTheWire(0, fault, fetch(0, fault));
    expectOnTheWire(1, SampleFault{}, fetch(1, SampleFault{}));
    server().clearOverrides();
    server().answerWithFault("files/picture.bin", fault);
    expectOnTheWire(1, fault, fetch(1, fault));
    expectOnTheWire(0, SampleFault{}, fetch(0, SampleFault{}));
  }
}

TEST_F(SampleMisbehaviourTest, HeldLateAnswersGoWhenTheServerBehavesOrStops) {
  // The first late answer the seed deals, with everything before it answered.
  constexpr quint64 seed = 5;
  const std::vector<SampleFault> plan = faultsOf(seed, 100);
  const auto late = std::find_if(plan.begin(), plan.end(), [](const SampleFault& f) { return f.kind == SampleFaultKindLate; });
  ASSERT_NE(late, plan.end());
  const int port = server().port();
  // Behaving comes first because the server must still be running for the second pass; after stop
  // nothing more is asked of it.
  for (const bool byStopping : {false, true}) {
    SCOPED_TRACE(byStopping ? "stop" : "behave");
    server().misbehave(seed);
    // Each request uses up one entry of the plan, so after these the next one is dealt the late
    // fault. Their results are ignored, since some may be spoilt.
    for (auto it = plan.begin(); it != late; ++it) httplib::Client("127.0.0.1", port).Get("/fields");
    auto answer = std::async(std::launch::async, [port] { return httplib::Client("127.0.0.1", port).Get("/fields"); });
    EXPECT_TRUE(waitUntil([this] { return !server().heldLateAnswers().empty(); })) << "the late answer was never held";
    if (byStopping) {
      server().stop();
    } else {
      server().behave();
    }
    // Returns only once the held request has ended, so this also shows that behaving or stopping
    // let it go.
    const httplib::Result result = answer.get();
    EXPECT_TRUE(server().heldLateAnswers().empty());
    // A stopped server may or may not still get the answer out, so its content is checked only
    // after behave.
    if (!byStopping) {
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 200);
    }
  }
}

// A client's clock moves on by the held delays before it lets them go: an answer let go but not yet
// sent must not be counted again, or the clock moves twice.
TEST_F(SampleMisbehaviourTest, AnAnswerLetGoIsNoLongerHeldThoughItsThreadHasYetToSendIt) {
  constexpr int kHeld = 4;
  server().answerWithFault(QStringLiteral("fields"), {SampleFaultKindLate, 5000});
  const int port = server().port();
  std::vector<std::future<httplib::Result>> answers;
  // Each request blocks while held, so it takes one thread apiece to have all four held together.
  for (int i = 0; i < kHeld; ++i)
    answers.push_back(std::async(std::launch::async, [port] { return httplib::Client("127.0.0.1", port).Get("/fields"); }));
  EXPECT_TRUE(waitUntil([this] { return server().heldLateAnswers().size() >= size_t(kHeld); })) << "not every late answer was held";
  EXPECT_EQ(server().heldLateAnswers(), std::vector<int>(kHeld, 5000));

  server().releaseLateAnswers();
  // Checked straight after the release and before any answer is collected, while the server's
  // threads may still be sending.
  EXPECT_EQ(server().heldLateAnswers(), std::vector<int>());
  for (auto& answer : answers) {
    const httplib::Result result = answer.get();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
  }
  // Once all have arrived the list is still empty: sending an answer does not put it back among
  // the held ones.
  EXPECT_EQ(server().heldLateAnswers(), std::vector<int>());
}

}  // namespace
