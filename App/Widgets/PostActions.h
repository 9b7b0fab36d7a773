#pragma once

#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class DetailViewController;
class DynamicTableViewCell;
class DynamicVoiceTableViewCell;
class PlayerController;
class PostPictureBrowser;
class TipRoad;
class ViewController;

// What a user does to one post of a feed, the one way the star's, the fans' and a topic's feeds do
// it: the publisher's avatar (the star's opens her home page, anybody else's nothing), the topic
// (its feed), comment (login gate, then the post's detail with the comment input), share (the share
// panel, scene "posts", no login), tip (TipRoad), report (PostReport), the pictures
// (PostPictureBrowser) and the voice clip (the player starts, pauses or resumes the post, then every
// voice row shows the new state). The host says how its detail is made (openDetailBlock) and how its
// rows are shown again (reloadRowsBlock); a host whose posts can be reported gives every detail it
// opens the report action, from a row or from a comment button alike. The host owns it (QObject
// parent); blocks hold it weakly; main thread only.
class PostActions : public QObject {
 public:
  using Item = std::shared_ptr<DynamicDetailedlyViewModel>;
  using OpenDetailBlock = std::function<DetailViewController*(const Item& item, bool showCommentView)>;

  // Which of a cell's buttons act.
  struct CellActions {
    bool topic = true;
    bool tipAndReport = true;
    // The clip stops before the star's home page opens.
    bool stopsPlayerForStarPage = false;
  };

  PostActions(ViewController* host, PlayerController* player);
  ~PostActions() override;

  void setOpenDetailBlock(OpenDetailBlock block) { openDetailBlock_ = std::move(block); }
  void setReloadRowsBlock(std::function<void()> block) { reloadRowsBlock_ = std::move(block); }
  void setReportsFromDetail(bool reports) { reportsFromDetail_ = reports; }

  TipRoad* tipRoad() const { return tipRoad_; }
  PostPictureBrowser* pictureBrowser() const { return pictureBrowser_; }
  PlayerController* playerController() const { return player_; }

  void wireTextCell(DynamicTableViewCell* cell, const CellActions& actions);
  void wireVoiceCell(DynamicVoiceTableViewCell* cell, const CellActions& actions);

  void openStarHomePage(const Item& item);
  void openTopic(const Item& item);
  void commentOn(const Item& item);
  // The host's detail of the post, given the report action when this host reports posts.
  DetailViewController* openDetail(const Item& item, bool showCommentView);
  void share(const Item& item);
  void tip(const Item& item);
  void report(const Item& item);
  void playOrPause(const Item& item);

 private:
  QPointer<ViewController> host_;
  PlayerController* player_ = nullptr;
  TipRoad* tipRoad_ = nullptr;
  PostPictureBrowser* pictureBrowser_ = nullptr;
  OpenDetailBlock openDetailBlock_;
  std::function<void()> reloadRowsBlock_;
  bool reportsFromDetail_ = false;
};
