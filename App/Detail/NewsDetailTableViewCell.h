#pragma once

#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/UI/TableViewCell.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class ContentWebView;
class Label;
class NMUILabel;


// Row 0 of the detail screen for a news post: title, source and date over the news body, an HTML
// page in a content web view. The cell measures the loaded page by script and writes the height
// into the shown detail model, from which the screen sizes the row.
//
// Binding runs on the main queue after each assignment of the view model (also of the same one):
// the texts are refilled and the body is loaded only when it differs from the page shown, so the
// screen's many reloads never restart the page. A load that did not finish (the screen stopped it
// when it disappeared) is loaded again by the next binding, so a body that arrives late still shows.
class NewsDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "NewsDetailTableViewCell";
  static constexpr auto kHeightScript = "document.body.scrollHeight";
  // What the reported height leaves off the page's scroll height.
  static constexpr double kHeightAllowance = 5;
  static constexpr int kSideMargin = 15;

  explicit NewsDetailTableViewCell(QWidget* parent = nullptr);

  NewsDetailViewModel* viewModel() const { return viewModel_; }
  void setViewModel(NewsDetailViewModel* viewModel);

  // Stops the page's load (the screen disappears). The view stays; a later binding loads again.
  void webStopLoading();

  // The page height the cell last reported; 0 until the first report.
  double contentActualHeight() const { return contentActualHeight_; }
  // The body the cell last loaded; null until the first load.
  QString htmlCode() const { return htmlCode_; }

  // The base address a body loads against: the plain path of the app's "test_mxy.html" (the
  // content view takes only web addresses, so a page never gets local access from it).
  static QUrl newsBaseURL();

  // The content view's height without the page: the row is this plus the reported height plus 1.
  int contentFittingHeightForWidth(int width) const;
  int heightForWidth(int width) const override;

  NMUILabel* titleLabel() const { return titleLabel_; }
  Label* souceLabel() const { return souceLabel_; }
  Label* dataLabel() const { return dataLabel_; }
  ContentWebView* webView() const { return webView_; }

 private:
  enum PageLoadState { PageLoadNone, PageLoadRunning, PageLoadFinished, PageLoadUnfinished };

  void bindViewModel();
  void webViewDidStartLoad();
  void webViewDidFinishLoad(bool ok);
  void reportHeight(double scrollHeight);

  QPointer<NewsDetailViewModel> viewModel_;
  NMUILabel* titleLabel_ = nullptr;
  Label* souceLabel_ = nullptr;
  Label* dataLabel_ = nullptr;
  ContentWebView* webView_ = nullptr;
  double contentActualHeight_ = 0;
  QString htmlCode_;
  PageLoadState pageLoadState_ = PageLoadNone;
};
