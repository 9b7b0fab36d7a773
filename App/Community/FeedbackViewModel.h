#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "Platform/Runtime/Observable.h"

#include <QList>
#include <QString>

#include <memory>

// What the feedback form has gathered: the picked pictures, a copy of the screen's list replaced
// after every change; the send rule reads it.
class FeedbackViewModel {
 public:
  using PhotoList = QList<std::shared_ptr<LocalPhoto>>;

  // A feedback text counts from 10 UTF-16 units on, as typed: spaces and line breaks count.
  static constexpr int kMinimumTextLength = 10;
  static bool isValidInputText(const QString& text) { return text.size() >= kMinimumTextLength; }

  PhotoList originalImages() const { return originalImages_.get(); }
  void setOriginalImages(PhotoList images) { originalImages_.set(std::move(images)); }
  const Observable<PhotoList>& originalImagesObservable() const { return originalImages_; }

 private:
  Observable<PhotoList> originalImages_;
};
