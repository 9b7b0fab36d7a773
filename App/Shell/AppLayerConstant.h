#pragma once

#include <QString>

enum StarTopicKindEnum : unsigned {
  StarTopicKindEnumImageText = 1,  // the star's text-and-picture topic
  StarTopicKindEnumVoice = 2,      // the star's voice topic
};

// Constants most screens share: the star's account id and the addresses of the app's web pages,
// built anew on every call from the server's base address.
class AppLayerConstant {
 public:
  AppLayerConstant() = delete;

  static QString STAR_ID_OF_MXY();
  static QString UserAgreementURL();
  static QString ApplyTopicManagerURL();
  static QString ExpURL();
  static QString HowToGetMoneyURL();
  static QString HowToGetGiveFlowerURL();
  static QString GuideURL();
  static QString InviteWithUserId(const QString& userId);
};

// The star's two built-in topics; any other kind gives the empty string.
QString StarTopicIdOfKind(StarTopicKindEnum kind);
QString StarTopicNameOfKind(StarTopicKindEnum kind);
