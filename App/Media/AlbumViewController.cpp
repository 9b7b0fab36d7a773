/*
 * Builds a black picture screen with a page label, a file size label and one button at the bottom
 * right. Which button stays visible depends on the input: the observers set in viewDidLoad hide
 * the controls that belong to the other kind of list. Deleting shortens the path list, reports it
 * to the opener and stores it again, which runs the path observer once more.
 */
#include "App/Media/AlbumViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <QFile>

namespace {
constexpr int kAlbumBarHeight = 44;
constexpr int kAlbumButtonWidth = 60;
constexpr int kMargin = 12;
}  // namespace

AlbumViewController::AlbumViewController(QObject* parent) : ViewController(parent) {}

void AlbumViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::black);
  albumView_ = new QWidget(view());
  pageLabel_ = new Label(view());
  pageLabel_->setTextColor(Qt::white);
  pageLabel_->setAlignment(Qt::AlignHCenter);
  fileSizeLabel_ = new Label(view());
  fileSizeLabel_->setTextColor(Qt::white);
  fileSizeLabel_->setFont(Font::system(13));
  downloadButton_ = new Button(view());
  downloadButton_->setTitle(QStringLiteral("下载"));
  downloadButton_->setTitleColor(Qt::white);
  deleteButton_ = new Button(view());
  deleteButton_->setTitle(QStringLiteral("删除"));
  deleteButton_->setTitleColor(Qt::white);

  // Both inputs fill the same two lists; an empty input changes nothing.
  albums_.observe(this, [this](const QVariantList& albums) {
    if (albums.isEmpty()) return;
    deleteButton_->setHidden(true);
    photos_.clear();
    thumbs_.clear();
  });
  albumPaths_.observe(this, [this](const QStringList& paths) {
    if (paths.isEmpty()) return;
    downloadButton_->setHidden(true);
    fileSizeLabel_->setHidden(true);
    photos_.clear();
    thumbs_.clear();
    for (const QString& path : paths) {
      // Read whole, as the pictures will be shown; a missing or damaged file reads as no picture.
      QFile file(path);
      const QImage picture = file.open(QIODevice::ReadOnly) ? QImage::fromData(file.readAll()) : QImage();
      Q_UNUSED(picture);  // not kept: how the pictures are shown is not settled
    }
  });
  // The selected index and the download button have no effect yet.
  deleteButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { deleteDisplayedPhoto(); }, this);
}

void AlbumViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The window may be null, in which case the status bar is left alone.
  if (Window* shown = window()) shown->setStatusBarHidden(prefersStatusBarHidden(), StatusBarAnimationNone);
}

void AlbumViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  const QRect bounds = view()->rect();
  albumView_->setGeometry(bounds);
  pageLabel_->setGeometry(0, kMargin, bounds.width(), kAlbumBarHeight);
  const int barTop = bounds.height() - kAlbumBarHeight;
  fileSizeLabel_->setGeometry(kMargin, barTop, bounds.width() / 2, kAlbumBarHeight);
  // Both buttons take the same place, as each input hides one of them.
  downloadButton_->setGeometry(bounds.width() - kMargin - kAlbumButtonWidth, barTop, kAlbumButtonWidth, kAlbumBarHeight);
  deleteButton_->setGeometry(bounds.width() - kMargin - kAlbumButtonWidth, barTop, kAlbumButtonWidth, kAlbumBarHeight);
}

// An index outside the list, which includes an empty list, changes nothing. The opener's block
// runs before the new list is stored, so albumPaths() still returns the old one during that call.
// The index stays put: deleting entry 1 of three leaves it on the former entry 2. Deleting the
// only entry reports an empty list.
void AlbumViewController::deleteDisplayedPhoto() {
  QStringList remaining = albumPaths_.get();
  if (displayPhotoAtIndex_ < 0 || displayPhotoAtIndex_ >= remaining.size()) return;
  remaining.removeAt(displayPhotoAtIndex_);
  if (deleteBlock_) deleteBlock_(remaining);
  albumPaths_.set(remaining);
}
