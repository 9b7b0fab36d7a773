/*
 * Shows an activity's pictures as pages side by side in a paging scroll view. setViewModel stores
 * the model and calls rebuild, which makes the image views and the total width; placePages then
 * does all the geometry by hand, and resizeEvent repeats that step alone. The page dots follow the
 * scroll view through its delegate call when a swipe comes to rest.
 */
#include "App/Welfare/WelfareBannerTableViewCell.h"

#include "CoreLib/Models/WelfareStateEnum.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {
const QColor kBannerPageColor(0xE5, 0xE5, 0xE5);
constexpr int kBannerDotsBottom = 8;
}  // namespace

WelfareBannerTableViewCell::WelfareBannerTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  bannerScrollView_ = new ScrollView(contentView());
  bannerScrollView_->setPagingEnabled(true);
  bannerScrollView_->setShowsHorizontalScrollIndicator(false);
  bannerScrollView_->setShowsVerticalScrollIndicator(false);
  bannerScrollView_->setScrollsToTop(false);
  bannerScrollView_->setDelegate(this);
  bannerContentScrollView_ = new QWidget(bannerScrollView_->contentView());

  pageControl_ = new PageControl(contentView());
  pageControl_->setPageIndicatorTintColor(QColor(0xFF, 0xFF, 0xFF, 0x99));
  pageControl_->setCurrentPageIndicatorTintColor(QColor(0x42, 0xB8, 0xFF));

  // An ended activity: a grey veil with its word in the middle.
  endView_ = new QWidget(contentView());
  View::setBackgroundColor(endView_, QColor(0, 0, 0, 0x80));
  auto* ended = new Label(QStringLiteral("已结束"));
  ended->setFont(Font::system(24, QFont::Bold));
  ended->setTextColor(Qt::white);
  ended->setAlignment(Qt::AlignHCenter);
  auto* veil = new QVBoxLayout(endView_);
  veil->addWidget(ended, 0, Qt::AlignCenter);
  endView_->setHidden(true);
  contentView()->setFixedHeight(kHeight);
}

// A null model leaves the present one and its pages in place, which lets rebuild dereference
// viewModel_ without a check.
void WelfareBannerTableViewCell::setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  rebuild();
}

void WelfareBannerTableViewCell::rebuild() {
  const WelfareDetailViewModel& model = *viewModel_;
  endView_->setHidden(model.state() != WelfareStateEnumEnded);
  const QStringList pictures = model.bannerList();
  pageControl_->setHidden(pictures.size() < 2);
  pageControl_->setNumberOfPages(int(pictures.size()));
  pageControl_->setCurrentPage(0);
  // The pages of the model before go; one page per picture comes.
  for (ImageView* page : images_) page->deleteLater();
  // deleteLater frees the old pages only when the event loop runs again; dropping their parent
  // takes them out of the strip at once, so they cannot show among the new ones.
  for (ImageView* page : images_) page->setParent(nullptr);
  images_.clear();
  for (const QString& address : pictures) {
    auto* page = new ImageView(bannerContentScrollView_);
    page->setContentMode(ViewContentModeScaleAspectFill);
    View::setBackgroundColor(page, kBannerPageColor);
    page->setImageWithURL(QUrl(address));
    // A child added to a parent that is already visible stays hidden until it is shown.
    page->show();
    images_.append(page);
  }
  // Three pictures on a screen 375 wide give 1125; no pictures give 0.
  viewWidthLayout_ = qreal(DeviceProfile::current().screenWidth()) * pictures.size();
  // Goes back to the first page, to agree with the page control, which was set to 0 above.
  bannerScrollView_->setContentOffset(QPointF(0, 0));
  placePages();
}

// Also runs before any model is set: the strip then has width 0 and there are no pages to place.
// Until the content view has a size, the screen's width and kHeight stand in for it.
void WelfareBannerTableViewCell::placePages() {
  const int pageWidth = DeviceProfile::current().screenWidth();
  const int height = contentView()->height() > 0 ? contentView()->height() : kHeight;
  bannerScrollView_->setGeometry(0, 0, contentView()->width() > 0 ? contentView()->width() : pageWidth, height);
  bannerContentScrollView_->setGeometry(0, 0, qRound(viewWidthLayout_), height);
  // On a screen 375 wide, the pages start at 0, 375 and 750.
  for (qsizetype k = 0; k < images_.size(); ++k) images_.at(k)->setGeometry(int(k) * pageWidth, 0, pageWidth, height);
  bannerScrollView_->setContentSize(QSizeF(viewWidthLayout_, height));
  const QSize dots = pageControl_->sizeHint();
  // Centres the dots above the lower edge. For dots 35 by 10 in a banner 375 by 220, x is (375 -
  // 35) / 2 = 170 and y is 220 - 10 - 8 = 202.
  pageControl_->setGeometry((bannerScrollView_->width() - dots.width()) / 2, height - dots.height() - kBannerDotsBottom,
                            dots.width(), dots.height());
  endView_->setGeometry(0, 0, bannerScrollView_->width(), height);
  // The order matters: the dots go over the pictures, then the veil goes over both.
  pageControl_->raise();
  endView_->raise();
}

// The page is the offset divided by the visible width: 750 / 375 = 2, the third dot. The width
// test prevents a division by zero before layout.
void WelfareBannerTableViewCell::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  if (scrollView->width() <= 0) return;
  pageControl_->setCurrentPage(int(scrollView->contentOffset().x() / scrollView->width()));
}

void WelfareBannerTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  placePages();
}
