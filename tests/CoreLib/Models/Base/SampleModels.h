#pragma once

// Small declared classes that exercise every kind of field the app's models use.

#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

enum SampleKindEnum : int { SampleKindEnumPlain = 0, SampleKindEnumVoice = 3 };

class SampleAuthor : public BaseModel {
  DECLARED_CLASS(SampleAuthor)

 public:
  QString authorId_;
  QString nickname_;
  qint64 level_ = 0;
};

class SamplePost : public ListItem {
  DECLARED_CLASS(SamplePost)

 public:
  // Like the app's comment counts: nothing below zero is kept.
  void setCommentNum(qint64 commentNum) { commentNum_ = commentNum > 0 ? commentNum : 0; }

  QString postId_;
  QString title_;
  qint64 commentNum_ = 0;
  int rank_ = -1;
  bool isTop_ = false;
  double score_ = 0;
  SampleKindEnum kind_ = SampleKindEnumPlain;
  std::shared_ptr<SampleAuthor> author_;
  QList<std::shared_ptr<SampleAuthor>> tippers_;
  QStringList tags_;
  QList<qint64> likerIds_;
  QJsonValue extra_;
  QVariant anything_;
  float ratio_ = 0;
  QMap<qint64, QList<std::shared_ptr<SampleAuthor>>> authorsByMonth_;
  ErrorBean lastError_;
  // Local state: never from the server, never archived.
  int localMark_ = 0;
};

class SamplePostList : public ListNetRespondBean {
  DECLARED_CLASS(SamplePostList)
};
