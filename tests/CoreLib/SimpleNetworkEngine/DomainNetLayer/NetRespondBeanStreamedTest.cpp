// Answers filled straight from their bytes must become what the same answers become through a
// QJsonDocument: the same bean field for field, or the same error. Answers the pull reader does not
// take (malformed, lenient escapes and numbers, repeated keys) must be left to the document.

#include "EngineTestFixture.h"

#include <QStringList>

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/CompactText.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseDataToNSDictionary.h"

namespace {

// The sample answers send this kind as the text "3", so filling it takes a conversion from text to
// number to enum.
enum StreamedKindEnum : int { StreamedKindEnumNone = 0, StreamedKindEnumVoice = 3 };

// Every kind of field a response bean declares.
class StreamedSample : public BaseModel {
  // Pairs with the DEFINE_DECLARED_CLASS below, which ties JSON keys to members. A member added
  // here takes part in the comparison only once it is listed there too.
  DECLARED_CLASS(StreamedSample)
 public:
  // Negative counts become 0, so the sample with "count":-5 must end as 0 both ways. The field is
  // declared with this setter, and a reader that wrote count_ directly would leave -5 and differ
  // from the document's bean.
  void setCount(qint64 count) { count_ = count > 0 ? count : 0; }

  QString text_;
  CompactText address_;
  qint64 count_ = 0;
  // Starts at -1 rather than 0, so a field that was skipped can be told from one filled with 0, as
  // with "rank":-0.
  int rank_ = -1;
  bool flag_ = false;
  double score_ = 0;
  float ratio_ = 0;
  StreamedKindEnum kind_ = StreamedKindEnumNone;
  std::shared_ptr<StreamedSample> child_;
  QList<std::shared_ptr<StreamedSample>> children_;
  QStringList words_;
  QList<qint64> numbers_;
  // extra_ and anything_ accept any JSON value, so whole objects and arrays have to arrive in them
  // and not just scalars.
  QJsonValue extra_;
  QVariant anything_;
  QMap<QString, qint64> counts_;
  // idText_ and idNumber_ are both declared with the JSON key "id". One value in the answer
  // therefore has to reach two members of different types.
  QString idText_;
  qint64 idNumber_ = -1;
  // Filled by the declaration's own fromJson function instead of a plain conversion.
  qint64 doubled_ = 0;
};

class StreamedSampleList : public ListNetRespondBean {
  // Adds no fields of its own. Its definition below only names StreamedSample as the class of the
  // list's items.
  DECLARED_CLASS(StreamedSampleList)
};

}  // namespace

// Keys equal the member names without the underscore, except where jsonKey("id") points two fields
// at one key. The setter on "count" and the fromJson on "doubled" are the two places where a value
// does not simply land in its member.
DEFINE_DECLARED_CLASS(StreamedSample, BaseModel,
    field("text", &StreamedSample::text_),
    field("address", &StreamedSample::address_),
    field("count", &StreamedSample::count_).setter(&StreamedSample::setCount),
    field("rank", &StreamedSample::rank_),
    field("flag", &StreamedSample::flag_),
    field("score", &StreamedSample::score_),
    field("ratio", &StreamedSample::ratio_),
    field("kind", &StreamedSample::kind_),
    field("child", &StreamedSample::child_),
    field("children", &StreamedSample::children_),
    field("words", &StreamedSample::words_),
    field("numbers", &StreamedSample::numbers_),
    field("extra", &StreamedSample::extra_),
    field("anything", &StreamedSample::anything_),
    field("counts", &StreamedSample::counts_),
    field("idText", &StreamedSample::idText_).jsonKey("id"),
    field("idNumber", &StreamedSample::idNumber_).jsonKey("id"),
    field("doubled", &StreamedSample::doubled_).fromJson([](StreamedSample& self, const QJsonValue& value) {
      // 21 becomes 42. The text "7" becomes 0, because QJsonValue::toInteger does not convert
      // strings and returns its default of 0.
      self.doubled_ = value.toInteger() * 2;
    }))

DEFINE_DECLARED_CLASS(StreamedSampleList, ListNetRespondBean, itemClass<StreamedSample>())

namespace {

class NetRespondBeanStreamed : public EngineTest {
 protected:
  // Builds the helper straight from an operation written here, without looking it up in the
  // registry. className picks the bean to fill, and shape lists the members that data must have
  // with their JSON types; left empty, it asks for none.
  static DomainBeanHelper helperAnswering(const char* className, QList<std::pair<QString, QJsonValue::Type>> shape = {}) {
    return DomainBeanHelper({.prefix = "StreamedProbe", .path = "streamed", .httpMethod = "POST",
                             .netRespondBeanClassName = className, .dataShape = std::move(shape)});
  }

  // Both ways end alike: the same error, or beans equal in every archived and dumped field.
  static void expectSameAnswer(const NetRespondBeanParser::Result& streamed, const NetRespondBeanParser::Result& document) {
    // The ASSERT macros return from this function only, not from the test that called it, so a
    // loop over many answers goes on to the next one after a mismatch.
    ASSERT_EQ(streamed.error.has_value(), document.error.has_value());
    if (document.error) {
      // Errors have to agree in code, message, refusal flag and the text kept with the result. The
      // beans are not looked at in this case, hence the early return.
      EXPECT_EQ(streamed.error->errorCode(), document.error->errorCode());
      EXPECT_EQ(streamed.error->errorMessage(), document.error->errorMessage());
      EXPECT_EQ(streamed.error->isServerRefusal(), document.error->isServerRefusal());
      EXPECT_EQ(streamed.text, document.text);
      return;
    }
    // A result may hold neither error nor bean. Checking first that both sides agree on this keeps
    // the calls through the two pointers below from meeting a null.
    ASSERT_EQ(bool(streamed.netRespondBean), bool(document.netRespondBean));
    if (!document.netRespondBean) return;
    EXPECT_EQ(streamed.netRespondBean->description(), document.netRespondBean->description());
    EXPECT_EQ(ModelArchive::archivedData(streamed.netRespondBean), ModelArchive::archivedData(document.netRespondBean));
  }

  // `data` inside an accepting envelope.
  static QByteArray answer(const QByteArray& data) { return R"({"status":1,"msg":"","data":)" + data + "}"; }
};

// Wraps each data in an accepting envelope, reads it both ways and compares the beans. No expected
// values are written out: the bean filled through the document is the expectation.
TEST_F(NetRespondBeanStreamed, TrickyValuesFillTheSameBeanAsTheDocument) {
  const DomainBeanHelper helper = helperAnswering("StreamedSample");
  // In the raw strings a backslash reaches the reader as a JSON escape. The ordinary literals are
  // there to get real control bytes and line breaks into the answer. Among the numbers,
  // 9223372036854775807 is the largest qint64 and would turn into 9223372036854775808 if it passed
  // through a double, while 12345678901234567890 does not fit a qint64 at all.
  const char* const datas[] = {
      // Texts: escapes of every kind, \u pairs and lone halves, raw UTF-8, control bytes, empty and null.
      R"({"text":"a\"b\\c\/d\b\f\n\r\t\u00e9\u4e2d\ud83d\ude00 end","address":"http://x/\u00e9.jpg"})",
      R"({"text":"\ud800 alone \udc00","address":"\ud83d"})",
      "{\"text\":\"粉丝 😀 \x01\x1f raw\",\"address\":\"http://127.0.0.1/图.jpg\"}",
      R"({"text":"","address":"","words":["",null,"x"]})",
      R"({"text":null,"address":null,"child":null,"children":null,"words":null,"extra":null,"anything":null})",
      // Numbers as texts, texts as numbers, and the document's way with integers and doubles.
      R"({"text":12,"address":1.5,"count":"  -12abc","rank":"007","flag":"Yes","score":"1.5kg","kind":"3"})",
      R"({"text":1e2,"count":1.000,"rank":-0,"score":-0.0,"ratio":0.1,"idNumber":1})",
      R"({"text":12345678901234567890,"count":9223372036854775807,"rank":3.9,"score":1E+2,"flag":0.0})",
      R"({"text":-9223372036854775808,"count":-5,"numbers":[1,"2","x",2.5,true,null,{"a":1},[3]]})",
      R"({"text":true,"address":false,"flag":"t","rank":true,"score":false})",
      // Wrong kinds count as absent; unknown keys of any kind are skipped.
      R"({"text":{"a":1},"address":[1],"count":{},"flag":[],"child":"me","children":{"id":"x"},"words":"w"})",
      R"({"unknown":{"deep":[1,{"x":[true,null,"\u0041"]}]},"other":[],"text":"kept"})",
      // Nested models and lists of them, several levels down.
      R"({"child":{"child":{"child":{"text":"deep","children":[{"text":"d1"},5,null,{"text":"d2"}]}}}})",
      R"({"children":[],"child":{},"words":[],"numbers":[]})",
      // "Any value" fields, maps and readings of their own.
      R"({"extra":{"k":[1,"2",{"z":null}]},"anything":[1,{"a":"b"}],"counts":{"a":1,"b":"2","c":null,"d":[]}})",
      R"({"extra":"text","anything":12.5,"counts":[1,2],"doubled":21})",
      R"({"extra":true,"anything":"x","doubled":"7"})",
      // A key that two fields read.
      R"({"id":"42abc"})",
      R"({"id":17,"text":"t"})",
      // Blanks everywhere the grammar allows them.
      " {\r\n\t\"text\" :\t\"spaced\" , \"child\" : { } , \"numbers\" : [ 1 , 2 ] \n}\n ",
  };
  for (const char* data : datas) {
    const QByteArray body = answer(data);
    SCOPED_TRACE(body.toStdString());
    // The optional and the result inside it say different things: an empty optional means the
    // reader left the answer to the document, while a filled one holds a bean or an error.
    const std::optional<NetRespondBeanParser::Result> streamed = NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body);
    ASSERT_TRUE(streamed) << "the pull reader should take this answer";
    // All these answers are acceptable. Without this check, two equal errors would pass the
    // comparison below and no field would have been compared.
    ASSERT_FALSE(streamed->error);
    expectSameAnswer(*streamed, NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(helper, body));
  }
}

// Varies what surrounds the data: status as number, text, fraction, null or absent, and data of
// the wrong kind or shape. Unlike the test above it does not demand success, since many of these
// answers should end in an error, but the reader must still reach that result by itself.
TEST_F(NetRespondBeanStreamed, EnvelopesEndInTheSameErrorOrBean) {
  // The shape asks for a member "list" that is an array, so {"list":null}, {"list":{...}} and {}
  // all put the shape check to work.
  const DomainBeanHelper helper = helperAnswering("StreamedSampleList", {{"list", QJsonValue::Array}});
  // Member order matters to a reader that goes through the bytes once. In the second body data
  // comes before status, so it is met before the reader can know whether the answer is accepted.
  // The last body starts with a UTF-8 byte order mark, which the reader has to take as well.
  const char* const bodies[] = {
      R"({"status":1,"msg":"","data":{"isLastPage":true,"list":[{"text":"a"},1,null,{"text":"b"}]}})",
      R"({"data":{"list":[]},"msg":"ok","status":"1"})",
      R"({"status":" 1 ","data":{"list":[],"isLastPage":"1"}})",
      R"({"status":1.9,"data":{"list":[{}]}})",
      R"({"status":300011,"msg":"token","data":{"list":[]}})",
      R"({"status":"2005","msg":{"no":"text"}})",
      R"({"status":0,"msg":"失败"})",
      R"({"status":null,"data":{"list":[]}})",
      R"({"status":"ok","data":{"list":[]}})",
      R"({"msg":"no status","data":{"list":[]}})",
      R"({"status":1,"msg":""})",
      R"({"status":1,"data":null})",
      R"({"status":1,"data":[{"list":[]}]})",
      R"({"status":1,"data":"text"})",
      R"({"status":1,"data":{}})",
      R"({"status":1,"data":{"list":{"0":{"text":"a"}}}})",
      R"({"status":1,"data":{"list":null}})",
      R"({"status":1,"data":{"other":1,"list":[{"text":"a"}],"more":[{"x":1}]},"extra":{"k":[1]}})",
      // Only the data's own members count for its shape, not those of another object beside it.
      R"({"status":1,"extra":{"list":[]},"data":{"other":[]}})",
      R"({"status":1,"msg":{"list":[]},"data":{}})",
      "\xEF\xBB\xBF{\"status\":1,\"data\":{\"list\":[]}}",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    const std::optional<NetRespondBeanParser::Result> streamed = NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body);
    // An empty optional would mean a fallback to the document, and the comparison below needs a
    // result to look into.
    ASSERT_TRUE(streamed) << "the pull reader should take this answer";
    expectSameAnswer(*streamed, NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(helper, body));
  }
}

// Checks two things for each body: the streamed way declines with an empty optional, and the
// general entry point then gives what the document way gives, be it an error or a bean.
TEST_F(NetRespondBeanStreamed, AnswersThePullReaderLeavesGoThroughTheDocument) {
  const DomainBeanHelper helper = helperAnswering("StreamedSample");
  // Seventy child objects around an empty one. The opening and closing parts must be repeated
  // equally often: with unequal counts the text would be malformed and declined for that reason,
  // and the depth limit would go untested.
  const QByteArray deep = QByteArray(R"({"child":)").repeated(70) + "{}" + QByteArray("}").repeated(70);
  // Some of these are valid JSON that is declined all the same, such as the escaped key and the
  // deep nesting. 1e999 is larger than a double can hold, and 1e-400 is too small to be anything
  // but zero.
  const QByteArray bodies[] = {
      // Malformed: each is the document's 2003.
      answer(R"({"text":"a",})"), answer(R"({"text" "a"})"), answer(R"({"numbers":[1,]})"), answer(R"({"numbers":[1 2]})"),
      answer(R"({"text":"open})"), answer(R"({"text":tru})"), answer(R"({"count":-})"), answer(R"({"count":01})"),
      R"({"status":1,"data":{}} trailing)", R"([{"status":1,"data":{}}])", R"({"status":1,"data":{})",
      // What the document reads in its own lenient way.
      answer(R"({"text":"\a\q"})"), answer(R"({"count":1.})"), answer(R"({"count":.5})"), answer(R"({"count":1e999})"),
      answer(R"({"score":1e-400})"), answer(R"({"text":"\u00"})"),
      // Repeated keys (the document keeps the last), escaped keys, and nesting past the reader's depth.
      answer(R"({"text":"first","text":"last"})"), answer(R"({"child":{"text":"a"},"child":"b"})"),
      R"({"status":0,"status":1,"data":{}})", R"({"status":1,"data":{"text":"a"},"data":{"text":"b"}})",
      answer(R"({"t\u0065xt":"escaped key"})"), answer(deep),
  };
  for (const QByteArray& body : bodies) {
    SCOPED_TRACE(body.toStdString());
    EXPECT_FALSE(NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body));
    // The entry point is called here instead of the streamed function, because it is the one that
    // has to notice the empty optional and go on to the document.
    expectSameAnswer(NetRespondBeanParser::netRespondBeanWithAnswerBody(helper, body),
                     NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(helper, body));
  }
  // A repeated key keeps the last value, as the document does.
  const auto result = NetRespondBeanParser::netRespondBeanWithAnswerBody(helper, answer(R"({"text":"first","text":"last"})"));
  ASSERT_TRUE(result.netRespondBean);
  // The cast holds because the helper names StreamedSample as the class to build.
  EXPECT_EQ(std::static_pointer_cast<StreamedSample>(result.netRespondBean)->text_, "last");
}

// Swaps the engine's JSON step for a counting one, checks that the streamed way then declines and
// the step is used, and finally puts the original back and checks that streaming resumes.
TEST_F(NetRespondBeanStreamed, ReplacedAnswerStepsAreNeverBypassed) {
  // A JSON step of another kind (a test's, another server's) must read every answer.
  class CountingJson final : public INetResponseDataToNSDictionary {
   public:
    explicit CountingJson(int* reads) : reads_(reads) {}
    // Hands the work to the standard step, so the bean still comes out and the count is the only
    // difference.
    std::optional<QJsonObject> netResponseDataToNSDictionary(const QByteArray& text) const override {
      ++*reads_;
      return NetResponseDataToNSDictionary().netResponseDataToNSDictionary(text);
    }

   private:
    // Points at the test's local counter, which lets the const method count. The counter must live
    // as long as this step is installed.
    int* reads_;
  };
  int reads = 0;
  EngineHelperSingleton& engineHelper = EngineHelperSingleton::sharedInstance();
  // The helper is a singleton that outlives this test, so the original step is kept here to be put
  // back at the end.
  const auto original = engineHelper.netResponseDataToNSDictionaryFunction();
  engineHelper.setNetResponseDataToNSDictionaryFunction(std::make_shared<CountingJson>(&reads));
  const DomainBeanHelper helper = helperAnswering("StreamedSample");
  const QByteArray body = answer(R"({"text":"a"})");
  // These are EXPECT checks, not ASSERT: an early return here would skip the restoring line and
  // leave the counting step in place for later tests.
  EXPECT_FALSE(NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body));
  EXPECT_TRUE(NetRespondBeanParser::netRespondBeanWithAnswerBody(helper, body).netRespondBean);
  // Exactly one read: the declined streamed attempt must not touch the step, and the entry point
  // must use it once.
  EXPECT_EQ(reads, 1);
  engineHelper.setNetResponseDataToNSDictionaryFunction(original);
  EXPECT_TRUE(NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body));
}

TEST_F(NetRespondBeanStreamed, APostsPageAsTheAppDeclaresItFillsTheSameWay) {
  // Takes the operation from the registry, so the bean class and the data shape are the app's own
  // and not ones made up for the test.
  const std::optional<DomainBeanOperation> operation = DomainBeanRegistry::operationByPrefix("PostsList");
  ASSERT_TRUE(operation);
  const DomainBeanHelper helper(*operation);
  // Mixes ordinary values with ones that need care: "level" and "tipPeopleTotal" are numbers sent
  // as text, "commentNum" is negative, and the second post has a numeric id, a null publisher, a
  // null inside its album list and an array where tipInfo is otherwise an object.
  const QByteArray body = R"({"status":1,"msg":"","data":{"isLastPage":false,"list":[
      {"id":"5f01","createTime":1700000000000,"postsType":3,"time":1700000000000,"content":"今天 \ud83d\ude00",
       "publisher":{"id":"u1","token":"t","nickname":"粉丝","level":"3","topicList":["t1","t2"],"propList":[{"propCode":1,"number":2}]},
       "imageAlbumList":[{"smallImageUrl":"http://127.0.0.1/p_s.jpg","largeImageUrl":"http://127.0.0.1/p.jpg","size":"1x1"}],
       "commentNum":-4,"tipInfo":{"latestTipPeople":["u1"],"tipPeopleTotal":"2"},"isDistillate":true,"audioSpectrum":"1,3"},
      {"id":7,"publisher":null,"imageAlbumList":[null,{}],"tipInfo":[]}]}})";
  const std::optional<NetRespondBeanParser::Result> streamed = NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(helper, body);
  ASSERT_TRUE(streamed);
  // A bean is required, so that two equal errors cannot pass for a matching page.
  ASSERT_TRUE(streamed->netRespondBean);
  expectSameAnswer(*streamed, NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(helper, body));
}

}  // namespace
