#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class DetailViewModel;
class NewsHtmlContentNetRespondBean;

// The news content cell's model: the detail model being shown (set by the detail screen; the cell
// reads its title, source and date and writes its measured body height) and the news body, fetched
// by id. The command runs one request at a time; a failure reaches errors() and leaves the command
// usable and the body as it was. This view model hears each answer before the screen does.
// Not the view INewsDetailViewModel, which names what the cell reads of a detail model.
// Main thread only.
class NewsDetailViewModel : public QObject {
 public:
  using Answer = std::shared_ptr<NewsHtmlContentNetRespondBean>;
  // Input: the news post's id (DetailViewModel::postsId(), empty for a model without a post, which
  // the request refuses with 1005).
  using RequestCommand = Command<QString, Answer, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit NewsDetailViewModel(QObject* parent = nullptr);

  const std::shared_ptr<DetailViewModel>& detailViewModel() const { return detailViewModel_; }
  void setDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) { detailViewModel_ = std::move(detailViewModel); }
  // The HTML body of the last answer; empty until then.
  QString newsHtmlString() const { return newsHtmlString_; }
  void setNewsHtmlString(QString newsHtmlString) { newsHtmlString_ = std::move(newsHtmlString); }

  RequestCommand& requestNewsDetailCommand() { return requestNewsDetailCommand_; }
  // Ends the running news request: nothing of it arrives.
  CancelCommand& cancelRequestNewsDetailCommand() { return cancelRequestNewsDetailCommand_; }

 private:
  Subject<int, NoError> cancelled_;
  RequestCommand requestNewsDetailCommand_;
  CancelCommand cancelRequestNewsDetailCommand_;
  std::shared_ptr<DetailViewModel> detailViewModel_;
  QString newsHtmlString_;
};
