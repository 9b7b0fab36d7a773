/*
 * Sets up the process for the fuzz targets, holds the table of which operations an answer target
 * covers, and carries a server answer through its checks. A target looks up its operations by name
 * once and passes them with the input to checkAnswer, which settles on one operation, parses the
 * body as that operation's answer and sends the resulting bean through an archive and back.
 * LLVMFuzzerInitialize has to run first, since parsing may need the application object and the
 * folders it sets. Lookups are built on first use and kept in function statics, so later runs skip
 * that work.
 */
#include "FuzzSupport.h"

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"
#include "Platform/Runtime/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// QCoreApplication takes argc by reference and keeps using argv, so both must outlive it; as
// locals of the initializer they would dangle.
int applicationArgc = 1;
char applicationName[] = "starfan-fuzz";
char* applicationArgv[] = {applicationName, nullptr};

}  // namespace

// The message goes out before abort, which runs no static destructors: after a failed check the
// temporary directory stays on disk.
void FuzzSupport::fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Operations without a response class that can be created are skipped, so an index here is not an
// index into DomainBeanRegistry::prefixes(). A seed's first byte relies on this order, and a newly
// declared operation shifts those after it.
const std::vector<FuzzSupport::ResponseOperation>& FuzzSupport::responseOperations() {
  static const std::vector<ResponseOperation> all = [] {
    std::vector<ResponseOperation> found;
    for (const QString& prefix : DomainBeanRegistry::prefixes()) {
      const DomainBeanOperation operation = *DomainBeanRegistry::operationByPrefix(prefix);
      const ClassInfo* respondClass = ClassInfo::classNamed(DomainBeanHelper(operation).netRespondBeanClass());
      if (respondClass && respondClass->canCreate()) {
        found.push_back({prefix, operation.path, operation.httpMethod, respondClass});
      }
    }
    // Fewer would mean the library's operations were not all linked in.
    if (found.size() < 20) fail("the operations are not all declared");
    return found;
  }();
  return all;
}

namespace {

// An operation as the app declares it, made once per prefix: a run costs the parse alone.
struct AnswerOperation {
  DomainBeanHelper helper;
  const ClassInfo* respondClass;
};

// A null pointer in the hash marks a prefix not yet made. The operation itself lives on the heap,
// so the returned reference stays good when a later prefix makes the hash grow and move its
// entries.
const AnswerOperation& answerOperation(const QString& prefix) {
  static QHash<QString, std::shared_ptr<const AnswerOperation>> made;
  auto& operation = made[prefix];
  if (!operation) {
    const auto declared = DomainBeanRegistry::operationByPrefix(prefix);
    if (!declared) FuzzSupport::fail("an answer target names an operation that is not declared");
    DomainBeanHelper helper(*declared);
    const ClassInfo* respondClass = ClassInfo::classNamed(helper.netRespondBeanClass());
    if (!respondClass || !respondClass->canCreate()) FuzzSupport::fail("an answer target names an operation without a response class");
    operation = std::make_shared<const AnswerOperation>(AnswerOperation{std::move(helper), respondClass});
  }
  return *operation;
}

std::shared_ptr<BaseModel> checkAnswerOf(const QString& prefix, const uint8_t* data, size_t size) {
  const AnswerOperation& operation = answerOperation(prefix);
  const auto result = NetRespondBeanParser::netRespondBeanWithAnswerBody(operation.helper, FuzzSupport::bytes(data, size));
  // The two flags must differ: a bean together with an error fails here just as neither of them
  // does.
  FUZZ_CHECK(bool(result.netRespondBean) != result.error.has_value());
  if (!result.netRespondBean) return nullptr;
  FUZZ_CHECK(result.netRespondBean->isKindOfClass(*operation.respondClass));
  const QByteArray archived = ModelArchive::archivedData(result.netRespondBean);
  const auto restored = ModelArchive::unarchive<std::shared_ptr<BaseModel>>(archived);
  // Two separate failures: the archive could not be read, or it was read and held a null object.
  FUZZ_CHECK(restored && *restored);
  FUZZ_CHECK((*restored)->isKindOfClass(*operation.respondClass));
  // Comparing bytes needs no equality on the models: a field lost or altered in reading shows up
  // as a different second archive.
  FUZZ_CHECK(ModelArchive::archivedData(*restored) == archived);
  return result.netRespondBean;
}

}  // namespace

// With a single operation the whole input is the body, so even an empty input reaches the parser.
// With several, the first byte is taken modulo their number: for the seven of TopicAnswer, 9 gives
// 9 % 7 = 2, TopicDetail, and the body starts at the second byte.
std::shared_ptr<BaseModel> FuzzSupport::checkAnswer(const QStringList& prefixes, const uint8_t* data, size_t size) {
  if (prefixes.isEmpty()) fail("an answer target names no operation");
  if (prefixes.size() == 1) return checkAnswerOf(prefixes.first(), data, size);
  if (size == 0) return nullptr;
  return checkAnswerOf(prefixes[data[0] % prefixes.size()], data + 1, size - 1);
}

namespace {

// The order within a list gives the first byte its meaning, so reordering one makes existing seeds
// reach other operations. Growing a list from one entry to two also turns the first byte of its
// seeds from body into selector.
const QMap<QString, QStringList>& answerOperationsByTarget() {
  static const QMap<QString, QStringList> table = {
      {QStringLiteral("NewsBodyAnswer"), {QStringLiteral("NewsHtmlContent")}},
      {QStringLiteral("ItineraryAnswer"), {QStringLiteral("TravelList"), QStringLiteral("Homepage")}},
      {QStringLiteral("TopicAnswer"),
       {QStringLiteral("TopicList"), QStringLiteral("SearchTopic"), QStringLiteral("TopicDetail"),
        QStringLiteral("CreateTopic"), QStringLiteral("FollowTopic"), QStringLiteral("UnfollowTopic"),
        QStringLiteral("BannerList")}},
      {QStringLiteral("WelfareAnswer"),
       {QStringLiteral("WelfareActivityList"), QStringLiteral("WelfareActivityDetail"),
        QStringLiteral("ParticipateWelfareActivity"), QStringLiteral("WelfarePropExchange")}},
      {QStringLiteral("FlowerRankingAnswer"),
       {QStringLiteral("GiveProp"), QStringLiteral("BuyProp"), QStringLiteral("Tip"), QStringLiteral("GiveFlowerList"),
        QStringLiteral("StarHomePageDetail")}},
      {QStringLiteral("MessageAnswer"),
       {QStringLiteral("MessageList"), QStringLiteral("NoticeList"), QStringLiteral("Heartbeat"),
        QStringLiteral("GuestBookList"), QStringLiteral("WriteGuestBook"), QStringLiteral("GuestBookReply"),
        QStringLiteral("DeleteGuestBook"), QStringLiteral("DeleteGuestbookReply")}},
  };
  return table;
}

}  // namespace

// The reference points into a table that is never changed, so targets may keep it in a static.
const QStringList& FuzzSupport::answerOperations(const QString& name) {
  const auto it = answerOperationsByTarget().find(name);
  if (it == answerOperationsByTarget().end()) fail("no such answer target");
  return *it;
}

QStringList FuzzSupport::answerTargets() { return answerOperationsByTarget().keys(); }

// The replay program and the seed writer call this themselves; under libFuzzer the library does.
// The arguments are ignored.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed when the process exits normally; folders are set before Qt reads them. In memory when
  // the system has a memory file system: a parser that writes (the answer cache's database drops
  // expired rows) then costs no disk sync per run.
  static QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/starfan-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/starfan-fuzz-XXXXXX"));
  if (!root.isValid()) FuzzSupport::fail("no temporary directory");
  const QString base = root.path();
  qputenv("HOME", base.toUtf8());
  qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
  qputenv("XDG_CACHE_HOME", (base + "/cache").toUtf8());
  qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
  qputenv("QT_LOGGING_RULES", "*.debug=false");
  // A second call in the same process must not construct another application, as Qt allows one at
  // a time.
  if (!QCoreApplication::instance()) {
    // Kept for the life of the process: parsing code may ask for the application's name and folders.
    new QCoreApplication(applicationArgc, applicationArgv);
    QCoreApplication::setOrganizationName("brimvale");
    QCoreApplication::setApplicationName("starfan");
  }
  // Parsers log what they refuse; a line per run would cost more than the run and bury libFuzzer's report.
  Log::setSink([](const QString&) {});
  return 0;
}
