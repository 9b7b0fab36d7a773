#pragma once

#include "App/Message/MessageBoardHeadTableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class ActivityIndicatorView;
class Button;
class CommentsInputViewController;
class ErrorBean;
class GuestBook;
class ImageView;
class Label;
class MessageBoardTableViewCell;
class MessageBoardViewModel;
class PreloadViewController;
class ProgressHUD;
class StarViewModel;
class TableView;

// The star's home page ("StarActivity"), pushed with nothing set. One table: its header is the
// star's picture with the avatar, nickname, greeting, video button, the flowers received and this
// week's eight biggest givers with the full-ranking and give-flowers buttons; its one section is the
// board entries that came with the page, under the board's header row. The bar is transparent over
// the picture and fades in between 50 and 114 points of scrolling; pulling down stretches the
// picture and, from 100 points on, reloads the page. The bar's right item shows whether the star is
// online. The star's own account replies to an entry and deletes its reply from the rows; each
// answer lands on the entry it was sent for, and a reply that fails is the entry's draft again.
class StarViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  // The greeting, a resource sound played with its own name as the player's owner id.
  static constexpr auto kGreetingName = "hello_ZPLO";
  static constexpr int kGiverPlaces = 8;
  // The header picture's height at rest; the pull that reloads; where the bar starts and ends fading.
  static constexpr qreal kInfoImageHeight = 544;
  static constexpr qreal kReloadPullOffset = -100;
  static constexpr qreal kBarFadeStart = 50;
  static constexpr qreal kBarOpaqueOffset = 114;
  static constexpr int kBoardHeaderHeight = 46;
  static constexpr double kToastDuration = 2.0;

  explicit StarViewController(QObject* parent = nullptr);
  ~StarViewController() override;

  // The bar's alpha for a scroll offset y above 50: 0 at 50, 1 from 114 on.
  static qreal navigationBarAlphaForOffset(qreal y);
  // The header picture's frame, in header coordinates, for a pull of y < 0 in a view `width` wide.
  static QRectF stretchedInfoImageFrame(qreal y, qreal width);

  StarViewModel* viewModel() const { return viewModel_; }
  MessageBoardViewModel* messageBoardViewModel() const { return messageBoardViewModel_; }
  TableView* tableView() const { return tableView_; }
  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLabel() const { return nicknameLabel_; }
  Label* userInfomationLable() const { return userInfomationLable_; }
  ImageView* infoImageView() const { return infoImageView_; }
  Button* videoButton() const { return videoButton_; }
  Label* flowersLabel() const { return flowersLabel_; }
  ImageView* rankImageView(int place) const { return rankImageViews_.at(size_t(place)); }
  Label* totalNumberOfFlowersRanked(int place) const { return rankLabels_.at(size_t(place)); }
  Button* moreRankingButton() const { return moreRankingButton_; }
  Button* presentFlowersButton() const { return presentFlowersButton_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  CommentsInputViewController* commentsInputViewController() const { return commentsInputViewController_; }
  Button* onLineStatusBarButton() const { return onLineStatusBarButton_; }
  MessageBoardHeadTableViewCell* messageBoardHeadTableViewCell() const { return messageBoardHeadTableViewCell_.data(); }
  ActivityIndicatorView* activityIndicator() const { return activityIndicator_; }
  ProgressHUD* hud() const { return hud_; }
  const std::shared_ptr<GuestBook>& guestBook() const { return guestBook_; }
  QString guestBookContent() const { return guestBookContent_; }
  bool showNavigationAtDidDisappear() const { return showNavigationAtDidDisappear_; }
  // The alpha the bar was last drawn with (its overlay's picture and title).
  qreal navigationBarAlpha() const { return navigationBarAlpha_; }

  // Fills the header from the view model.
  void reloadData();
  void showCommentViewAndReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook);
  void deleteReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForHeaderInSection(TableView* tableView, int section) override;
  QWidget* tableViewViewForHeaderInSection(TableView* tableView, int section) override;
  void scrollViewDidScroll(ScrollView* scrollView) override;

 private:
  QWidget* makeHeader();
  void makeOnLineStatusBarButton();
  void bindActions();
  void bindRow(MessageBoardTableViewCell* cell, int row);
  void showNavigationBar(const QString& title, qreal alpha);
  void restoreNavigationBar();
  QString starNickname() const;
  void playGreeting();
  void playVideo();
  void openFlowersList();
  void presentFlowers();
  void openMessageBoard();
  void startReloading();
  // The header picture: scrolling with the header, stretched and pinned to the top while pulled.
  void placeInfoImageView();
  void confirmDeleteReply(const std::shared_ptr<GuestBook>& entry);
  // The reply under way failed: its text, as typed, is its entry's unsent draft again.
  void keepUnsentReply();

  StarViewModel* viewModel_ = nullptr;
  MessageBoardViewModel* messageBoardViewModel_ = nullptr;
  TableView* tableView_ = nullptr;
  QWidget* header_ = nullptr;
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLabel_ = nullptr;
  Label* userInfomationLable_ = nullptr;
  ImageView* infoImageView_ = nullptr;
  Button* videoButton_ = nullptr;
  Label* flowersLabel_ = nullptr;
  std::array<ImageView*, kGiverPlaces> rankImageViews_{};
  std::array<Label*, kGiverPlaces> rankLabels_{};
  Button* moreRankingButton_ = nullptr;
  Button* presentFlowersButton_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  CommentsInputViewController* commentsInputViewController_ = nullptr;
  Button* onLineStatusBarButton_ = nullptr;
  QPointer<MessageBoardHeadTableViewCell> messageBoardHeadTableViewCell_;
  QPointer<QWidget> titleView_;
  ActivityIndicatorView* activityIndicator_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  std::shared_ptr<GuestBook> guestBook_;
  QString guestBookContent_;
  // The entry and the typed text of the reply last sent; a later tap on another row changes neither.
  std::shared_ptr<GuestBook> sendingReplyEntry_;
  QString sendingReplyText_;
  bool showNavigationAtDidDisappear_ = false;
  // How the page last asked the bar to look; applied while the page shows.
  QString navigationBarTitle_;
  qreal navigationBarAlpha_ = 1;
};
