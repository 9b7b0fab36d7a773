/*
 * Supplies fixed ids and names, and joins page names to the server's base address. The base is
 * read on each call, so addresses asked for after it is set at start-up use the new one.
 */
#include "App/Shell/AppLayerConstant.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

namespace {
// The slash is added here, so names are passed without one: "exp" gives the base followed by
// "/exp".
QString page(const char* name) { return QStringLiteral("%1/%2").arg(ServerBaseUrl(), QLatin1String(name)); }
}  // namespace

QString AppLayerConstant::STAR_ID_OF_MXY() { return QStringLiteral("5a3c9e1d7b2f40c8e6d19a47"); }
QString AppLayerConstant::UserAgreementURL() { return page("protocol"); }
QString AppLayerConstant::ApplyTopicManagerURL() { return page("instructions"); }
QString AppLayerConstant::ExpURL() { return page("exp"); }
QString AppLayerConstant::HowToGetMoneyURL() { return page("coin"); }
QString AppLayerConstant::HowToGetGiveFlowerURL() { return page("prop"); }
QString AppLayerConstant::GuideURL() { return page("guide"); }

// User 42 gives the base followed by "/invite/#/?id=42". The id stands after the "#", so it
// belongs to the fragment, which a browser does not send to the server.
QString AppLayerConstant::InviteWithUserId(const QString& userId) {
  return QStringLiteral("%1/%2/#/?id=%3").arg(ServerBaseUrl(), QStringLiteral("invite"), userId);
}

QString StarTopicIdOfKind(StarTopicKindEnum kind) {
  switch (kind) {
    case StarTopicKindEnumImageText: return QStringLiteral("1");
    case StarTopicKindEnumVoice: return QStringLiteral("2");
  }
  // Kept outside the switch, without a default case, so the compiler can warn about an unhandled
  // kind.
  return QString();
}

QString StarTopicNameOfKind(StarTopicKindEnum kind) {
  switch (kind) {
    case StarTopicKindEnumImageText: return QStringLiteral("穆星遥图文帖子");
    case StarTopicKindEnumVoice: return QStringLiteral("穆星遥语音帖子");
  }
  return QString();
}
