#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class DetailViewModel;
class Posts;
class PostsDetailNetRespondBean;

// Fetches one post by kind and id and turns the answer into a DetailViewModel: the detail screen's
// post opened by id, the refresh of a post opened from a list, the refresh of a picture set. Each
// command runs one request at a time; a failure reaches its errors() and leaves the command usable
// and detailViewModel() as it was. This view model hears each answer before the screen does, so the
// screen's handler finds the new model in place. Main thread only.
class PostsDetailViewModel : public QObject {
 public:
  // What a fetch names: the posts type (it picks the server path, and the answer's kind), the post's
  // id and, for the post command only, the topic id the list cache uses to find a topic's list.
  struct Request {
    qint64 postsType = 0;
    QString postsId;
    QString topicId;
  };
  using Answer = std::shared_ptr<PostsDetailNetRespondBean>;
  using RequestCommand = Command<Request, Answer, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit PostsDetailViewModel(QObject* parent = nullptr);

  // The refresh of a shown model: its post's kind and id, and its topic id. A model without a post
  // (or none) gives an empty id, which the request refuses with 1005 through errors().
  static Request requestOfDetailViewModel(const std::shared_ptr<DetailViewModel>& detailViewModel);

  // Made from the last answer of either fetch; null until then.
  const std::shared_ptr<DetailViewModel>& detailViewModel() const { return detailViewModel_; }
  void setDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) { detailViewModel_ = std::move(detailViewModel); }

  // Answers of types 0 to 4 and 6 become a model (3, 4 and 6 through the fans' factory, so a topic
  // post comes back as kind 3 or 5); another type leaves the model as it was.
  RequestCommand& requestPostsDetailCommand() { return requestPostsDetailCommand_; }
  // As the post command without the topic id, for types 0 to 4.
  RequestCommand& requestNewImagesDetailCommand() { return requestNewImagesDetailCommand_; }
  // Ends the running request of either fetch: nothing of it arrives.
  CancelCommand& cancelRequestPostsDetailCommand() { return cancelRequestPostsDetailCommand_; }

 private:
  Signal<Answer, ErrorBean> fetch(const Request& request, bool withTopicId);
  void takeAnswer(const Answer& answer, qint64 highestPostsType);

  Subject<int, NoError> cancelled_;
  RequestCommand requestPostsDetailCommand_;
  RequestCommand requestNewImagesDetailCommand_;
  CancelCommand cancelRequestPostsDetailCommand_;
  std::shared_ptr<DetailViewModel> detailViewModel_;
};
