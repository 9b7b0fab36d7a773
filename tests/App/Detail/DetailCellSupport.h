#pragma once

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ViewController.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QUrl>

#include <memory>
#include <vector>

// Pictures for the detail cells' tests: each address answers with a picture of the size the test
// gave for it, at once (`answersAtOnce`) or when the test says, or fails when the test says.
class DetailPictureLoader : public IImageLoader {
 public:
  struct Pending {
    QUrl url;
    ImageLoadCompletion completion;
  };

  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override {
    requested.append(url);
    if (answersAtOnce) {
      if (completion) completion(pictureFor(url), {});
    } else {
      pending.push_back({url, std::move(completion)});
    }
    return Disposable([] {});
  }
  bool diskImageExistsWithURL(const QUrl&) override { return false; }
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }

  // A picture of the size set for `url` (100 x 100 points by default), in a colour of its own.
  QImage pictureFor(const QUrl& url) const {
    const QSize size = sizes.value(url.toString(), QSize(100, 100));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(int(qHash(url.toString()) % 360), 150, 230));
    return picture;
  }
  // Answers the waiting load of `url` with its picture, or with an error.
  bool answer(const QString& url, bool fails = false) {
    for (size_t i = 0; i < pending.size(); ++i) {
      if (pending[i].url.toString() != url) continue;
      Pending load = std::move(pending[i]);
      pending.erase(pending.begin() + long(i));
      if (!load.completion) return true;
      if (fails) {
        load.completion(QImage(), ImageLoadError{404, QStringLiteral("Not Found")});
      } else {
        load.completion(pictureFor(load.url), {});
      }
      return true;
    }
    return false;
  }

  bool answersAtOnce = false;
  QHash<QString, QSize> sizes;
  QList<QUrl> requested;
  std::vector<Pending> pending;
};

// Puts a DetailPictureLoader in place while it lives.
struct ScopedDetailPictures {
  std::shared_ptr<DetailPictureLoader> loader = std::make_shared<DetailPictureLoader>();
  ScopedDetailPictures() { ImageLoaderRegistry::setDefault(loader); }
  ~ScopedDetailPictures() { ImageLoaderRegistry::setDefault(nullptr); }
};

// A phone window showing one cell as row 0 at the top of a page, as the detail screen would.
struct DetailCellHost {
  ScreenFixture screen;
  ViewController* page = new ViewController;
  DetailCellHost() { screen.window().setRootViewController(page); }
  ~DetailCellHost() { screen.window().setRootViewController(nullptr); }
  // Gives the cell the page's width and the height it asks for, below the status strip.
  void show(QWidget* cell) {
    cell->setParent(page->view());
    relayout(cell);
    cell->show();
  }
  void relayout(QWidget* cell) {
    const int width = page->view()->width();
    cell->setGeometry(0, 20, width, cell->heightForWidth(width));
  }
};

inline QString detailPictureUrl(const QString& post, int index) {
  return QStringLiteral("http://127.0.0.1:9/files/images/%1-%2.jpg").arg(post).arg(index);
}

// A post with `pictures` pictures (distinct addresses), its publisher and its model of `kind`.
inline std::shared_ptr<DetailViewModel> detailModelOf(DetailViewModelTypeEnum kind, int pictures,
                                                      PostsTypeEnum postsType = PostsTypeEnumFans,
                                                      const QString& postsId = QStringLiteral("f1")) {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(postsId);
  posts->setPostsType(postsType);
  auto publisher = std::make_shared<LoginNetRespondBean>();
  publisher->setUserId(QStringLiteral("u-fan"));
  publisher->setNickname(QStringLiteral("晚风"));
  publisher->setLevel(3);
  posts->setPublisher(publisher);
  QList<std::shared_ptr<Album>> albums;
  for (int i = 0; i < pictures; ++i) {
    auto album = std::make_shared<Album>();
    album->setMediumImageUrl(detailPictureUrl(postsId, i));
    albums.append(album);
  }
  auto model = std::make_shared<DetailViewModel>();
  model->setPosts(posts);
  model->setPublisher(publisher);
  model->setDetailViewModelType(kind);
  model->setSouce(QStringLiteral("粉丝团"));
  model->setDate(QStringLiteral("3分钟前"));
  model->setContent(QStringLiteral("今天的演唱会太棒了！"));
  model->setTopicID(QStringLiteral("t1"));
  model->setTopicName(QStringLiteral("演唱会"));
  model->setImageAlbumList(albums);
  return model;
}
