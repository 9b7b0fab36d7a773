#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>

// A full-screen viewer for a set of pictures, without the status bar: either entries from the
// server (`albums`, with a download button and a file size) or picture files on the device
// (`albumPaths`, with a delete button that reports the shortened list to the opener). Which
// picture it shows, how it pages and what a download does are not settled yet: the lists of
// pictures it prepares stay empty.
class AlbumViewController : public ViewController {
  Q_OBJECT
 public:
  using DeleteImageFromAlbumActionBlock = std::function<void(const QStringList& remainingPaths)>;

  explicit AlbumViewController(QObject* parent = nullptr);

  // Inputs of the opener: one of the two lists, the entry to show first, the deletion report.
  QVariantList albums() const { return albums_.get(); }
  void setAlbums(QVariantList albums) { albums_.set(std::move(albums)); }
  QStringList albumPaths() const { return albumPaths_.get(); }
  void setAlbumPaths(QStringList paths) { albumPaths_.set(std::move(paths)); }
  qint64 selectedIndex() const { return selectedIndex_.get(); }
  void setSelectedIndex(qint64 index) { selectedIndex_.set(index); }
  void setDeleteImageFromAlbumActionBlock(DeleteImageFromAlbumActionBlock block) { deleteBlock_ = std::move(block); }

  // The picture on screen, the one a deletion removes.
  qint64 displayPhotoAtIndex() const { return displayPhotoAtIndex_; }
  void setDisplayPhotoAtIndex(qint64 index) { displayPhotoAtIndex_ = index; }

  QWidget* albumView() const { return albumView_; }
  Label* pageLabel() const { return pageLabel_; }
  Button* downloadButton() const { return downloadButton_; }
  Button* deleteButton() const { return deleteButton_; }
  Label* fileSizeLabel() const { return fileSizeLabel_; }

  QList<bool> selections() const { return selections_; }
  QList<QImage> photos() const { return photos_; }
  QList<QImage> thumbs() const { return thumbs_; }

  // The screen wants the status bar hidden while it is shown.
  bool prefersStatusBarHidden() const { return true; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

 private:
  void deleteDisplayedPhoto();

  Observable<QVariantList> albums_;
  Observable<QStringList> albumPaths_;
  Observable<qint64> selectedIndex_{0};
  DeleteImageFromAlbumActionBlock deleteBlock_;
  qint64 displayPhotoAtIndex_ = 0;

  QPointer<QWidget> albumView_;
  QPointer<Label> pageLabel_;
  QPointer<Button> downloadButton_;
  QPointer<Button> deleteButton_;
  QPointer<Label> fileSizeLabel_;

  QList<bool> selections_;
  QList<QImage> photos_;
  QList<QImage> thumbs_;
};
