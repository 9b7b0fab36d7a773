// Writes the binary seeds of the fuzz corpora with the app's own writers: archives of a page of posts,
// of a user record and of a map of pages, the encrypted store, and damaged copies of each; the rows
// of the answer cache for every response class and the archives read at start-up, made from the
// sample server's answers; the answers of the answer targets (FuzzSupport::answerTargets) as the sample
// server sends them, and broken copies of them. The other text seeds are written by hand.
// Usage: fuzz_make_seeds <fuzz/corpus folder>.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Utils/AES256.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "SampleServer/SampleData.h"
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/SampleSiteAddress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cstdio>
#include <optional>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

QString corpusRoot;

void writeSeed(const QString& target, const QString& name, const QByteArray& bytes) {
  QDir().mkpath(corpusRoot + "/" + target);
  QFile file(corpusRoot + "/" + target + "/" + name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    FuzzSupport::fail("cannot write a seed");
  }
}

// The bytes with one byte changed, as a damaged disk would leave them.
QByteArray withByteChanged(QByteArray bytes, qsizetype at) {
  bytes[at] = char(bytes[at] ^ 0x5a);
  return bytes;
}

std::shared_ptr<LoginNetRespondBean> user() {
  return makeModel<LoginNetRespondBean>(QJsonObject{
      {"id", "10086"}, {"nickname", "星光"}, {"level", 7}, {"exp", 1520}, {"isOnline", true},
      {"topicList", QJsonArray{"t1", "t2"}},
      {"propList", QJsonArray{QJsonObject{{"propCode", 3}, {"number", 2}}}}});
}

std::shared_ptr<PostsListNetRespondBean> page() {
  QJsonArray list;
  for (int i = 0; i < 3; ++i) {
    list.append(QJsonObject{{"id", QString("p%1").arg(i)}, {"postsType", i + 1}, {"title", QString("第%1篇").arg(i)},
                            {"time", 1700000000000LL + i}, {"commentNum", i * 4},
                            {"imageAlbumList", QJsonArray{"a.jpg", "b.jpg"}}, {"audioSpectrum", "1,5,9"}});
  }
  auto bean = makeModel<PostsListNetRespondBean>(QJsonObject{{"isLastPage", false}, {"list", list}});
  // One publisher shared by every post, as the caches keep it: the archive writes it once.
  const auto publisher = user();
  for (const auto& posts : bean->listOf<Posts>()) posts->setPublisher(publisher);
  return bean;
}

void writeArchiveSeeds() {
  const QByteArray pageBytes = ModelArchive::archivedData(page());
  const QByteArray userBytes = ModelArchive::archivedData(user());
  const auto shared = page();
  const QByteArray mapBytes = ModelArchive::archivedData(
      QMap<QString, std::shared_ptr<PostsListNetRespondBean>>{{"topic-1", shared}, {"topic-2", shared}, {"topic-3", nullptr}});
  // The valid seeds must read back, or the targets would never get past the format's checks.
  const auto readBack = ModelArchive::unarchiveObject<PostsListNetRespondBean>(pageBytes);
  FUZZ_CHECK(readBack && readBack->list().size() == 3);
  FUZZ_CHECK(ModelArchive::unarchiveObject<LoginNetRespondBean>(userBytes));
  writeSeed("ModelArchive", "posts-page", pageBytes);
  writeSeed("ModelArchive", "user", userBytes);
  writeSeed("ModelArchive", "pages-map", mapBytes);
  writeSeed("ModelArchive", "posts-page-truncated", pageBytes.left(pageBytes.size() / 2));
  writeSeed("ModelArchive", "posts-page-byte-changed", withByteChanged(pageBytes, pageBytes.size() / 3));
  writeSeed("ModelArchive", "user-version-changed", withByteChanged(userBytes, 4));
  writeSeed("ModelArchive", "user-trailing-bytes", userBytes + QByteArray("\x00\x01", 2));
  writeSeed("ModelArchive", "magic-only", pageBytes.left(5));
}

void writeStoreSeeds() {
  const QString passcode = QString::fromLatin1(ApolloDB::kStorePasscode);
  const QByteArray store = QJsonDocument(QJsonObject{
      {"loginUser", QJsonObject{{"id", "10086"}, {"nickname", "星光"}}},
      {"firstMarks", QJsonArray{true, false, 3, "x", QJsonValue::Null}},
      {"huge", 9007199254740993.0}, {"apdbStatus", "blank"}}).toJson(QJsonDocument::Compact);
  const QByteArray blank = QJsonDocument(QJsonObject{{"apdbStatus", "blank"}}).toJson(QJsonDocument::Compact);
  const auto cipher = AES256::AES256EncryptWithKey(store, passcode);
  const auto foreign = AES256::AES256EncryptWithKey(store, QStringLiteral("another passcode"));
  const auto notObject = AES256::AES256EncryptWithKey("[1,2,3]", passcode);
  if (!cipher || !foreign || !notObject) FuzzSupport::fail("cannot encrypt a seed");
  FUZZ_CHECK(AES256::AES256DecryptWithKey(*cipher, passcode) == store);
  const QByteArray asFile(1, '\0');
  const QByteArray asPlaintext(1, '\1');
  writeSeed("ApolloDBFile", "file-store", asFile + *cipher);
  writeSeed("ApolloDBFile", "file-other-passcode", asFile + *foreign);
  writeSeed("ApolloDBFile", "file-not-object", asFile + *notObject);
  writeSeed("ApolloDBFile", "file-last-block-changed", asFile + withByteChanged(*cipher, cipher->size() - 1));
  writeSeed("ApolloDBFile", "file-partial-block", asFile + cipher->left(cipher->size() - 3));
  writeSeed("ApolloDBFile", "file-empty", asFile);
  writeSeed("ApolloDBFile", "plain-store", asPlaintext + store);
  writeSeed("ApolloDBFile", "plain-blank", asPlaintext + blank);
  writeSeed("ApolloDBFile", "plain-truncated", asPlaintext + store.left(store.size() - 7));
  writeSeed("ApolloDBFile", "plain-array", asPlaintext + "[{\"a\":1}]");
  writeSeed("ApolloDBFile", "plain-empty-object", asPlaintext + "{}");
}

// The sample server's answer to an operation, asked with the first record of each sample kind as
// the request's ids, its site addresses resolved; nullopt when the operation fails or the server has
// no such path.
std::optional<SampleOperationResult> sampleResult(SampleData& data, const QString& operationPath, const QString& httpMethod) {
  const auto first = [&data](const char* kind, const char* key = "id") {
    return data.value(QString::fromLatin1(kind)).toArray().first().toObject().value(key).toVariant().toString();
  };
  const auto firstId = [&first](const char* kind) { return first(kind); };
  const QMap<QString, QString> ids{{"postId", firstId("posts")},   {"topicId", firstId("topics")},
                                   {"userId", firstId("users")},   {"activityId", firstId("welfare")},
                                   {"welfareId", firstId("welfare")}, {"guestbookId", firstId("guestbook")},
                                   {"commentId", firstId("comments")}, {"starId", firstId("users")},
                                   {"messageBoardMasterId", first("guestbook", "owner")},
                                   {"topicType", "1"},             {"offset", "0"}, {"limit", "20"}, {"bannerType", "1"},
                                   {"token", firstId("users")}, {"phone", first("users", "phone")},
                                   {"password", first("users", "password")}};
  // A gift or an exchange, asked by the second user (the first has no flowers) for the first.
  QMap<QString, QString> gift = ids;
  gift.insert({{"token", data.value("users").toArray().at(1).toObject().value("id").toString()},
               {"receiver", firstId("users")}, {"propCode", "1001"}, {"propNumber", "1"}});
  for (const QJsonValue& welfare : data.value("welfare").toArray())
    if (welfare.toObject().value("type").toInt() == 2) {
      gift.insert("welfareId", welfare.toObject().value("id").toString());
      break;
    }
  // An operation whose path depends on the request (the posts lists) is asked as the news list.
  const QString path = operationPath.isEmpty() ? QStringLiteral("news") : operationPath;
  // The first answer whose list has items (the messages are the second user's), else the first answer.
  std::optional<SampleOperationResult> answered;
  for (const SampleOperationEntry& entry : SampleOperationRegistry::entries()) {
    if (entry.path != path) continue;
    for (const auto& fields : {ids, QMap<QString, QString>{}, gift}) {
      SampleOperationRequest request{httpMethod, path, fields, {}, data};
      request.nowMs = QDateTime::currentMSecsSinceEpoch();
      SampleOperationResult result = entry.handler(request);
      if (result.status != 1 || result.data.isUndefined()) continue;
      result.data = SampleSiteAddress::resolved(result.data, QStringLiteral("http://127.0.0.1:8001"));
      const QJsonValue list = result.data.toObject().value("list");
      if (!list.isArray() || !list.toArray().isEmpty()) return result;
      if (!answered) answered = result;
    }
  }
  return answered;
}

// The sample server's answer data for an operation; undefined when there is none.
QJsonValue sampleAnswer(SampleData& data, const FuzzSupport::ResponseOperation& operation) {
  const auto result = sampleResult(data, operation.path, operation.httpMethod);
  return result ? result->data : QJsonValue::Undefined;
}

// The value with every list cut to its first two items: as much of the format as a whole list shows,
// in seeds small enough for many runs a second.
QJsonValue trimmed(const QJsonValue& value) {
  if (value.isArray()) {
    QJsonArray list;
    for (const QJsonValue& item : value.toArray()) {
      if (list.size() == 2) break;
      list.append(trimmed(item));
    }
    return list;
  }
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) *it = trimmed(*it);
    return object;
  }
  return value;
}

// A row of the answer cache: the operation's index, the date line, the answer.
QByteArray cacheRow(size_t operationIndex, const QByteArray& lastDate, const QByteArray& answer) {
  return QByteArray(1, char(operationIndex)) + lastDate + '\n' + answer;
}

// The fixed clock of the targets is 2026-12-12 00:00 UTC; this row was stored an hour before.
constexpr const char* kFreshDate = "1797030000";

void writeResponseCacheRowSeeds(SampleData& data, QMap<QString, QJsonObject>& answers) {
  const auto& operations = FuzzSupport::responseOperations();
  for (size_t i = 0; i < operations.size(); ++i) {
    const QJsonValue answer = sampleAnswer(data, operations[i]);
    const QJsonObject object = answer.isObject() ? trimmed(answer).toObject() : QJsonObject();
    answers.insert(operations[i].prefix, object);
    writeSeed("ResponseCacheRow", operations[i].prefix,
              cacheRow(i, kFreshDate, QJsonDocument(object).toJson(QJsonDocument::Compact)));
  }
  const QByteArray some = QJsonDocument(answers.value(operations[0].prefix)).toJson(QJsonDocument::Compact);
  writeSeed("ResponseCacheRow", "expired", cacheRow(0, "1790000000", some));
  writeSeed("ResponseCacheRow", "date-not-a-number", cacheRow(0, "yesterday", some));
  writeSeed("ResponseCacheRow", "date-in-the-future", cacheRow(0, "1999999999", some));
  writeSeed("ResponseCacheRow", "date-most-negative", cacheRow(0, "-9223372036854775808", some));
  writeSeed("ResponseCacheRow", "answer-not-object", cacheRow(1, kFreshDate, "[1,2]"));
  writeSeed("ResponseCacheRow", "answer-truncated", cacheRow(1, kFreshDate, some.left(some.size() / 2)));
  writeSeed("ResponseCacheRow", "no-line-break", QByteArray(1, '\2') + kFreshDate);
}

// The value with every leaf of another type: texts become huge numbers, numbers and flags texts,
// as a server of another version might send them.
QJsonValue retyped(const QJsonValue& value) {
  if (value.isArray()) {
    QJsonArray list;
    for (const QJsonValue& item : value.toArray()) list.append(retyped(item));
    return list;
  }
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) *it = retyped(*it);
    return object;
  }
  if (value.isString()) return 1e300;
  if (value.isDouble()) return QStringLiteral("-9223372036854775809");
  if (value.isBool()) return QStringLiteral("yes");
  return value;
}

// The answers of each answer target: every operation's sample answer whole, its lists cut to two
// items, and broken copies of one: cut short, a refusal, data of another shape, fields of other types.
void writeAnswerSeeds(SampleData& data) {
  for (const QString& target : FuzzSupport::answerTargets()) {
    const QStringList& operations = FuzzSupport::answerOperations(target);
    // A dispatching target's first byte picks the operation.
    const auto input = [&operations](qsizetype index, const QByteArray& body) {
      return operations.size() > 1 ? QByteArray(1, char(index)) + body : body;
    };
    QByteArray someBody;
    QJsonValue someData;
    for (qsizetype i = 0; i < operations.size(); ++i) {
      const auto operation = DomainBeanRegistry::operationByPrefix(operations[i]);
      if (!operation) FuzzSupport::fail("an answer target names an operation that is not declared");
      const auto result = sampleResult(data, operation->path, operation->httpMethod);
      if (!result) {
        std::fprintf(stderr, "no sample answer to %s\n", qPrintable(operations[i]));
        FuzzSupport::fail("the sample server does not answer an answer target's operation");
      }
      const QJsonObject envelope{{"status", result->status}, {"msg", result->msg}, {"data", trimmed(result->data)}};
      const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
      writeSeed(target, operations[i], input(i, body));
      if (i == 0) {
        someBody = body;
        someData = trimmed(result->data);
      }
    }
    writeSeed(target, "truncated", input(0, someBody.left(someBody.size() / 2)));
    writeSeed(target, "refused", input(0, R"({"status":0,"msg":"操作失败"})"));
    writeSeed(target, "token-invalid", input(0, R"({"status":-1,"msg":"token 无效"})"));
    writeSeed(target, "data-array", input(0, R"({"status":1,"msg":"","data":[{"id":"1"}]})"));
    writeSeed(target, "data-null", input(0, R"({"status":1,"msg":"","data":null})"));
    writeSeed(target, "empty-data", input(0, R"({"status":1,"msg":"","data":{}})"));
    writeSeed(target, "fields-retyped", input(0, QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", retyped(someData)}}).toJson(QJsonDocument::Compact)));
  }
}

template <class T>
std::shared_ptr<T> beanOf(const QJsonObject& answer) {
  return makeModel<T>(answer);
}

// One seed per archive the start-up reads, the first byte naming it as StartupArchiveFuzz does.
void writeStartupArchiveSeeds(const QMap<QString, QJsonObject>& answers) {
  const auto seed = [](int kind, const QString& name, const QByteArray& archive) {
    writeSeed("StartupArchive", name, QByteArray(1, char(kind)) + archive);
  };
  const auto posts = beanOf<PostsListNetRespondBean>(answers.value("PostsList"));
  const auto topics = beanOf<TopicListNetRespondBean>(answers.value("TopicList"));
  const auto banners = beanOf<BannerListNetRespondBean>(answers.value("BannerList"));
  seed(0, "homepage", ModelArchive::archivedData(beanOf<HomepageNetRespondBean>(answers.value("Homepage"))));
  seed(1, "itinerary", ModelArchive::archivedData(beanOf<TravelListNetRespondBean>(answers.value("TravelList"))));
  seed(2, "posts-list", ModelArchive::archivedData(posts));
  seed(2, "posts-list-page-only", ModelArchive::archivedData(page()));
  seed(3, "messages", ModelArchive::archivedData(beanOf<MessageListNetRespondBean>(answers.value("MessageList"))));
  seed(4, "notices", ModelArchive::archivedData(beanOf<NoticeListNetRespondBean>(answers.value("NoticeList"))));
  seed(5, "topic-pages-map",
       ModelArchive::archivedData(QMap<QString, std::shared_ptr<PostsListNetRespondBean>>{{"t1", posts}, {"t2", nullptr}}));
  seed(6, "topic-lists-map",
       ModelArchive::archivedData(QMap<qint64, std::shared_ptr<TopicListNetRespondBean>>{{10, topics}, {11, topics}}));
  QMap<qint64, QList<std::shared_ptr<Banner>>> bannerMap{{0, {}}, {1, {}}, {2, {}}};
  bannerMap[1] = banners->list();
  seed(7, "banners-map", ModelArchive::archivedData(bannerMap));
  seed(8, "sign-in", ModelArchive::archivedData(beanOf<SigninNetRespondBean>(answers.value("Signin"))));
  seed(9, "user", ModelArchive::archivedData(user()));
  const QByteArray homepage = ModelArchive::archivedData(beanOf<HomepageNetRespondBean>(answers.value("Homepage")));
  seed(0, "homepage-truncated", homepage.left(homepage.size() / 2));
  seed(0, "homepage-byte-changed", withByteChanged(homepage, homepage.size() / 3));
  seed(3, "messages-as-notices", ModelArchive::archivedData(beanOf<NoticeListNetRespondBean>(answers.value("NoticeList"))));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <fuzz/corpus folder>\n", argv[0]);
    return 2;
  }
  corpusRoot = QString::fromLocal8Bit(argv[1]);
  LLVMFuzzerInitialize(&argc, &argv);
  writeArchiveSeeds();
  writeStoreSeeds();
  SampleData data;
  QString error;
  if (!data.loadFolder(SampleData::defaultFolder(), &error)) {
    std::fprintf(stderr, "sample data: %s\n", qPrintable(error));
    return 1;
  }
  QMap<QString, QJsonObject> answers;
  writeResponseCacheRowSeeds(data, answers);
  writeStartupArchiveSeeds(answers);
  writeAnswerSeeds(data);
  return 0;
}
