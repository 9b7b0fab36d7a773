/*
 * Builds feed posts from plain fields, paints pictures in memory and shows the feed cells in a
 * bare table. The screen works on view models: each one decides its row's cell class, and `fill`
 * gives the same content to a cell to be shown and to one used for sizing. While the scoped loader
 * lives, the registry's default is the loader that notes each address asked for and answers it
 * before returning.
 */
#include "support/DynamicCellFixture/DynamicCellFixture.h"

#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/View.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

// Each call builds new objects throughout, so a test may change one post without touching another
// made from the same fields.
std::shared_ptr<Posts> DynamicCellPost::make() const {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(id);
  posts->setPostsType(PostsTypeEnum(postsType));
  posts->setTopicType(TopicTypeEnum(topicType));
  posts->setContent(content);
  posts->setSource(QStringLiteral("澜星工作室"));
  posts->setCommentNum(commentNum);
  posts->setIsTop(isTop);
  posts->setIsMxyVisit(isMxyVisit);
  posts->setIsDistillate(isDistillate);
  posts->setTopicName(topicName);
  posts->setAudioLength(audioLength);
  posts->setAudioUrl(QStringLiteral("http://127.0.0.1:1/files/voice/%1.mp3").arg(id));
  QStringList spectrum;
  // Multiplying by 37 scatters the levels yet gives the same ones on every run: i = 0, 1, 2, 3
  // yields 0.20, 0.46, 0.72, 0.28. They stay between 0.20 and 0.89 and repeat after 100.
  for (int i = 0; i < levels; ++i) spectrum << QString::number(0.2 + 0.7 * ((i * 37) % 100) / 100.0, 'f', 2);
  posts->setAudioSpectrum(levels > 0 ? spectrum.join(QLatin1Char(',')) : QString());
  auto tipInfo = std::make_shared<TipInfo>();
  tipInfo->setTipPeopleTotal(tippers);
  posts->setTipInfo(tipInfo);
  auto publisher = std::make_shared<LoginNetRespondBean>();
  publisher->setUserId(publisherId);
  publisher->setNickname(nickname);
  publisher->setLevel(level);
  publisher->setUserIcon(QStringLiteral("http://127.0.0.1:1/avatar/%1.png").arg(publisherId));
  posts->setPublisher(publisher);
  QList<std::shared_ptr<Album>> albums;
  // The post's id and the picture's index both go into the address, so a test can tell from
  // `requested` which picture was asked for. With no pictures the post still gets a list, an empty
  // one.
  for (int i = 0; i < pictures; ++i) {
    auto album = std::make_shared<Album>();
    album->setSmallImageUrl(QStringLiteral("http://127.0.0.1:1/pictures/%1-%2-small.jpg").arg(id).arg(i));
    albums << album;
  }
  posts->setImageAlbumList(albums);
  return posts;
}

Disposable DynamicCellImageLoader::loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) {
  requested << url;
  QImage picture(240, 180, QImage::Format_RGB32);
  // The hue comes from the address alone, so asking again for the same address paints the same
  // picture. The gradient's far end wraps round the colour circle: hue 330 ends at 30.
  const int hue = int(qHash(url.toString()) % 360);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 240, 180);
  gradient.setColorAt(0, QColor::fromHsv(hue, 160, 240));
  gradient.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 180));
  painter.fillRect(picture.rect(), gradient);
  painter.end();
  // The completion runs inside this call, before the caller holds the Disposable, which therefore
  // has nothing left to cancel.
  if (completion) completion(picture, {});
  return Disposable([] {});
}

ScopedDynamicCellImageLoader::ScopedDynamicCellImageLoader() : loader_(std::make_shared<DynamicCellImageLoader>()) {
  ImageLoaderRegistry::setDefault(loader_);
}

// Sets null rather than the loader that was the default before, so these scopes must not be
// nested.
ScopedDynamicCellImageLoader::~ScopedDynamicCellImageLoader() { ImageLoaderRegistry::setDefault(nullptr); }

DynamicCellTableScreen::DynamicCellTableScreen(QList<std::shared_ptr<DynamicDetailedlyViewModel>> items, int barMode,
                                               PlayerController* player)
    : items_(std::move(items)), barMode_(barMode), player_(player) {}

void DynamicCellTableScreen::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0xF2, 0xF2, 0xF2));
  table_ = new TableView(view());
  table_->registerClass(QString::fromLatin1(DynamicTableViewCell::kIdentifier), [] { return new DynamicTableViewCell; });
  // The local copy lets the factory capture the pointer itself and not the screen. It may be null,
  // and each voice cell is given it as it stands.
  PlayerController* player = player_;
  table_->registerClass(QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier),
                        [player] { return new DynamicVoiceTableViewCell(player); });
  table_->setDataSource(this);
  table_->setDelegate(this);
  // Comes last because loading rows needs the registered classes, the data source and the
  // delegate.
  table_->reloadData();
}

void DynamicCellTableScreen::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  table_->setGeometry(0, 20, view()->width(), view()->height() - 20);
}

// A cell of neither class is returned unfilled. The bar mode is set before the view model in both
// branches.
TableViewCell* DynamicCellTableScreen::fill(TableViewCell* cell, const IndexPath& path) {
  const auto& item = items_.at(path.row);
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(barMode_);
    text->setViewModel(item);
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    voice->setDynamicVoiceDetailedlyType(barMode_);
    voice->setViewModel(item);
  }
  return cell;
}

TableViewCell* DynamicCellTableScreen::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) {
  return fill(table->dequeueReusableCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*items_.at(path.row)), path),
              path);
}

TableViewCell* DynamicCellTableScreen::tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath& path) {
  return fill(table->sizingCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*items_.at(path.row))), path);
}

// The height is worked out from the view model alone; this method touches no cell.
qreal DynamicCellTableScreen::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& path) {
  const DynamicDetailedlyViewModel& item = *items_.at(path.row);
  return DynamicFeedRows::rowHeight(item);
}
