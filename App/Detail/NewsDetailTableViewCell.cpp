/*
 * Shows a news post as one table row whose height depends on an HTML page that is measured only
 * after it has loaded. An assigned view model is bound later on the main queue; binding fills the
 * labels and loads the body, a finished load runs the height script, and the answer sets the web
 * view's height and is written to the detail model. pageLoadState_ and htmlCode_ together decide
 * whether a binding loads the page again. Callbacks that may outlive the cell hold it through a
 * QPointer.
 */
#include "App/Detail/NewsDetailTableViewCell.h"

#include "App/Detail/DetailTitleLines.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/View.h"
#include "Platform/Web/ContentWebView.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
const QString kNewsBaseResource = QStringLiteral(":/Html/test_mxy.html");
}  // namespace

NewsDetailTableViewCell::NewsDetailTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);

  const DetailTitleLines heading = DetailTitleLines::make();
  titleLabel_ = heading.titleLabel;
  souceLabel_ = heading.souceLabel;
  dataLabel_ = heading.dataLabel;

  // The page is as tall as its last report: the row adds that height to the texts once.
  webView_ = ContentWebView::create();
  // Starts at 0 to agree with contentActualHeight_, which contentFittingHeightForWidth and
  // heightForWidth rely on.
  webView_->setFixedHeight(0);
  connect(webView_, &ContentWebView::loadStarted, this, [this] { webViewDidStartLoad(); });
  connect(webView_, &ContentWebView::loadFinished, this, [this](bool ok) { webViewDidFinishLoad(ok); });

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(kSideMargin, 15, kSideMargin, 10);
  column->setSpacing(8);
  column->addWidget(titleLabel_);
  column->addLayout(heading.sourceAndDate);
  column->addWidget(webView_);
  column->addStretch(1);

  // The first binding, without a model: empty texts and an empty page.
  QPointer<NewsDetailTableViewCell> self(this);
  // If a model is assigned before this runs, this binding already uses it, and the one queued by
  // setViewModel finds the same body and does not load it twice.
  MainQueue::async([self] {
    if (self) self->bindViewModel();
  });
}

QUrl NewsDetailTableViewCell::newsBaseURL() {
  return QFile::exists(kNewsBaseResource) ? QUrl(kNewsBaseResource) : QUrl();
}

// The pointer changes at once, but texts and page follow only when the queued binding runs. The
// cell does not own the model: the QPointer turns null when the model is destroyed.
void NewsDetailTableViewCell::setViewModel(NewsDetailViewModel* viewModel) {
  viewModel_ = viewModel;
  QPointer<NewsDetailTableViewCell> self(this);
  MainQueue::async([self] {
    if (self) self->bindViewModel();
  });
}

void NewsDetailTableViewCell::bindViewModel() {
  const DetailViewModel* detail = viewModel_ ? viewModel_->detailViewModel().get() : nullptr;
  titleLabel_->setText(detail ? detail->title() : QString());
  souceLabel_->setText(detail ? detail->souce() : QString());
  dataLabel_->setText(detail ? detail->date() : QString());
  // Stands before the early return below, as the texts may have changed even when the page has
  // not.
  forgetContentSizes();

  const QString body = viewModel_ && !viewModel_->newsHtmlString().isEmpty() ? viewModel_->newsHtmlString()
                                                                               : QStringLiteral("");
  // A null htmlCode_ means that nothing was loaded yet, so the first binding goes on to load.
  // After that the same body is skipped while it is running or finished, and loaded again only if
  // its load was left unfinished.
  if (!htmlCode_.isNull() && htmlCode_ == body && pageLoadState_ != PageLoadUnfinished) return;
  htmlCode_ = body;
  pageLoadState_ = PageLoadRunning;
  webView_->loadHTMLString(htmlCode_, newsBaseURL());
}

// Acts only on a running load, so a finished page is not marked for loading again. The state
// changes before the stop, so a failure reported because of it finds the load already marked.
void NewsDetailTableViewCell::webStopLoading() {
  if (pageLoadState_ != PageLoadRunning) return;
  pageLoadState_ = PageLoadUnfinished;
  webView_->stopLoading();
}

// Puts a height of 1 in the model while the page loads; reportHeight later writes the measured one
// over it.
void NewsDetailTableViewCell::webViewDidStartLoad() {
  if (viewModel_ && viewModel_->detailViewModel()) viewModel_->detailViewModel()->setContentActualHeight(1);
}

void NewsDetailTableViewCell::webViewDidFinishLoad(bool ok) {
  if (!ok) {
    if (pageLoadState_ == PageLoadRunning) pageLoadState_ = PageLoadUnfinished;
    return;
  }
  pageLoadState_ = PageLoadFinished;
  QPointer<NewsDetailTableViewCell> self(this);
  // The answer comes through a callback, by which time the cell may be gone. An answer that is not
  // a number counts as height 0.
  webView_->evaluateJavaScript(QString::fromLatin1(kHeightScript), [self](const QVariant& answer) {
    if (!self) return;
    bool isNumber = false;
    const double height = answer.toDouble(&isNumber);
    self->reportHeight(isNumber ? height : 0);
  });
}

// A scroll height of 805 is stored as 800; when the page loads again, 805 differs from 800, so the
// model gets its 800 back after the 1 set at the start.
void NewsDetailTableViewCell::reportHeight(double scrollHeight) {
  // The stored value is the reported one (h - 5), so the same page reports again on a later load.
  if (scrollHeight == contentActualHeight_) return;
  // A page that measures less than the allowance (an empty one) takes no room, never a negative one.
  contentActualHeight_ = std::max(0.0, scrollHeight - kHeightAllowance);
  // Rounded up as in heightForWidth, so the page and the room the row keeps for it are equal.
  webView_->setFixedHeight(int(std::ceil(contentActualHeight_)));
  if (viewModel_ && viewModel_->detailViewModel())
    viewModel_->detailViewModel()->setContentActualHeight(double(float(contentActualHeight_)));
}

// setFixedHeight also sets the minimum height, so subtracting that takes the page out of the
// layout's sum: 920 with a page of 800 leaves 120, and the row becomes 120 + 800 + 1 = 921.
int NewsDetailTableViewCell::contentFittingHeightForWidth(int width) const {
  return contentView()->layout()->heightForWidth(width) - webView_->minimumHeight();
}

int NewsDetailTableViewCell::heightForWidth(int width) const {
  return contentFittingHeightForWidth(width) + int(std::ceil(contentActualHeight_)) + 1;
}
