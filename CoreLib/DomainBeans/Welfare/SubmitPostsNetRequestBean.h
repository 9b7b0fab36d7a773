#pragma once

#include <QList>
#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class LocalPhoto;
class SubmitPostsNetRespondBean;

// A new post in a topic. The post submitter uploads the pictures or the voice clip first and stores
// their file ids (each picture's photoIdFromServer, audioIdFromServer here); audioFile, the clip's
// local path, is never sent. A voice post (topic type 3) sends its clip and never its text.
class SubmitPostsNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(SubmitPostsNetRequestBean)

 public:
  using Response = SubmitPostsNetRespondBean;
  SubmitPostsNetRequestBean(QString topicId, QString topicName, qint64 topicType);

  QString topicId() const { return topicId_; }
  QString topicName() const { return topicName_; }
  qint64 topicType() const { return topicType_; }
  QString text() const { return text_; }
  void setText(QString text) { text_ = std::move(text); }
  QList<std::shared_ptr<LocalPhoto>> imageList() const { return imageList_; }
  void setImageList(QList<std::shared_ptr<LocalPhoto>> imageList) { imageList_ = std::move(imageList); }
  QString audioFile() const { return audioFile_; }
  void setAudioFile(QString audioFile) { audioFile_ = std::move(audioFile); }
  QString audioIdFromServer() const { return audioIdFromServer_; }
  void setAudioIdFromServer(QString audioIdFromServer) { audioIdFromServer_ = std::move(audioIdFromServer); }
  qint64 audioLength() const { return audioLength_; }
  void setAudioLength(qint64 audioLength) { audioLength_ = audioLength; }
  QList<double> audioSpectrum() const { return audioSpectrum_; }
  void setAudioSpectrum(QList<double> audioSpectrum) { audioSpectrum_ = std::move(audioSpectrum); }

  // The uploaded pictures' file ids in list order, joined with ","; pictures not uploaded are left out.
  QString imageIdsFromServer() const;

 private:
  QString topicId_;
  QString topicName_;
  qint64 topicType_ = 0;
  QString text_;
  QList<std::shared_ptr<LocalPhoto>> imageList_;
  QString audioFile_;
  QString audioIdFromServer_;
  qint64 audioLength_ = 0;
  QList<double> audioSpectrum_;
};
