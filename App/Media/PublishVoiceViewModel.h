#pragma once

#include "Platform/Runtime/Observable.h"

#include <QString>

// What the voice recorder screen has accepted so far: the topic name the post goes out under
// (observed: publishing needs one) and the length of the recording in whole seconds.
class PublishVoiceViewModel {
 public:
  QString topicName() const { return topicName_.get(); }
  void setTopicName(QString topicName) { topicName_.set(std::move(topicName)); }
  const Observable<QString>& topicNameObservable() const { return topicName_; }

  qint64 audioLength() const { return audioLength_; }
  void setAudioLength(qint64 audioLength) { audioLength_ = audioLength; }

 private:
  Observable<QString> topicName_;
  qint64 audioLength_ = 0;
};
