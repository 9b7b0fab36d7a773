// Writes the binary seeds of the fuzz corpora with the app's own writers: archives of a page of posts,
// of a user record and of a map of pages, the encrypted store, and damaged copies of each. The text
// seeds (server answers) are written by hand. Usage: fuzz_make_seeds <fuzz/corpus folder>.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Utils/AES256.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cstdio>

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
  return 0;
}
