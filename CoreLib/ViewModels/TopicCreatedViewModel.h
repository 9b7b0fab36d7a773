#pragma once

#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class CreateTopicNetRespondBean;

// A new topic as the creation form collects it: the uploaded icon's file id and the name and the
// introduction without spaces and line breaks. Submitting is allowed while the icon is uploaded and
// the name and the introduction hold 2 characters or more each (and no submission runs). The request
// always carries topic type 0: the form sets none. Main thread only.
class TopicCreatedViewModel : public QObject {
 public:
  using CreateCommand = Command<int, std::shared_ptr<CreateTopicNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  static constexpr int kMinimumLength = 2;
  static constexpr int kNameMaxLength = 30;
  static constexpr int kIntroMaxLength = 50;

  // `text` without its spaces and line breaks.
  static QString strippedText(const QString& text);
  // At least two characters once spaces and line breaks are gone.
  static bool isAcceptableText(const QString& text);
  // What an input keeps of a committed text: stripped, then cut to `maxLength` UTF-16 units without
  // splitting a character outside the basic plane.
  static QString cleanedInput(const QString& text, int maxLength);

  explicit TopicCreatedViewModel(QObject* parent = nullptr);

  QString topicIconID() const { return topicIconID_.get(); }
  void setTopicIconID(QString topicIconID) { topicIconID_.set(std::move(topicIconID)); }
  QString topicName() const { return topicName_.get(); }
  // Stored stripped.
  void setTopicName(const QString& topicName) { topicName_.set(strippedText(topicName)); }
  QString topicIntro() const { return topicIntro_.get(); }
  void setTopicIntro(const QString& topicIntro) { topicIntro_.set(strippedText(topicIntro)); }
  int topicType() const { return topicType_; }

  // Whether submitting is allowed by the entries (the command adds: no submission running).
  Signal<bool, NoError> commitButtonEnabledSignal() const;

  CreateCommand& requestTopicCreatedCommand() { return *requestTopicCreatedCommand_; }
  CancelCommand& cancelRequestTopicCreatedCommand() { return cancelRequestTopicCreatedCommand_; }

 private:
  Observable<QString> topicIconID_{QString()};
  Observable<QString> topicName_{QString()};
  Observable<QString> topicIntro_{QString()};
  int topicType_ = TopicTypeEnumAll;
  Subject<int, NoError> cancelled_;
  std::unique_ptr<CreateCommand> requestTopicCreatedCommand_;
  CancelCommand cancelRequestTopicCreatedCommand_;
};
