#pragma once

#include "App/Media/NMPhotoBrowserDelegate.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class Button;
class ErrorBean;
class ImageView;
class Posts;
class PreloadViewController;
class ProgressHUD;
class TableView;
class UserPermissions;
class WeflareLackOfGoldCoinsViewController;
class WelfareBannerTableViewCell;
class WelfareCommentHeadTableViewCell;
class WelfareCommentTableViewCell;
class WelfareConfirmViewController;
class WelfareDetailViewModel;
class WelfareInfoTableViewCell;
class WelfareRuleTableViewCell;
class WelfareViewModel;
class WelfareWinnersTableViewCell;

// One welfare activity ("WelfareDetailActivity"): its rows by state (banner, info, winners of an
// ended giveaway, rule, the discussion's heading and posts) and the participation button at the
// bottom, styled by state. Openers push it and set welfareID (any time: each id set loads it), and
// the welfare list also sets the row it came from and backActionBlock, run with that row on going
// back (the back button, Esc or the edge swipe: goBackAction, after the pop); the row takes the
// counts and the state shown here.
//
// Taking part: the login gate, the participation sheet, the request with the HUD up, then a toast;
// too few coins (300013) opens the not-enough-coins popup once the sheet has gone; another refusal
// shows the retry view. An answer lost or unreadable (the fan may have been taken in) shows why and
// reads the giveaway again, so the state and the places are the server's. A tap on a post's
// picture opens the photo browser over the post's pictures; a long press there offers to save one.
class WelfareDetailViewController : public ViewController,
                                    private TableViewDataSource,
                                    private TableViewDelegate,
                                    private NMPhotoBrowserDelegate {
  Q_OBJECT
 public:
  using BackActionBlock = std::function<void(const std::shared_ptr<WelfareViewModel>&)>;

  static constexpr int kPartakeButtonHeight = 42;
  static constexpr double kToastDuration = 2;
  static constexpr const char* kParticipatedText = "已成功参与，请耐心等待开奖";
  // The row heights the screen gives.
  static constexpr qreal kCommentHeadHeight = 46;
  static constexpr qreal kUnknownRowHeight = 200;

  explicit WelfareDetailViewController(QObject* parent = nullptr);
  ~WelfareDetailViewController() override;

  QString identifier() const { return QStringLiteral("WelfareDetailActivity"); }

  QString welfareID() const { return welfareID_; }
  // A non-empty id loads that activity (at once when the view is loaded, else when it loads).
  void setWelfareID(QString welfareID);
  const std::shared_ptr<WelfareViewModel>& selectedWelfareViewModel() const { return selectedWelfareViewModel_; }
  void setSelectedWelfareViewModel(std::shared_ptr<WelfareViewModel> row) { selectedWelfareViewModel_ = std::move(row); }
  BackActionBlock backActionBlock() const { return backActionBlock_; }
  void setBackActionBlock(BackActionBlock block) { backActionBlock_ = std::move(block); }

  const std::shared_ptr<WelfareDetailViewModel>& viewModel() const { return viewModel_; }
  TableView* tableView() const { return tableView_; }
  Button* partakeButton() const { return partakeButton_; }
  Button* shareButton() const { return shareButton_; }
  Button* backButton() const { return backButton_; }
  // The room kept under the table for the button: 42 while it shows, 0 when hidden.
  qreal toBottomLayoutConstraint() const { return toBottomLayoutConstraint_; }
  ProgressHUD* hud() const { return hud_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  WelfareConfirmViewController* welfareConfirmViewController() const;
  WeflareLackOfGoldCoinsViewController* weflareLackOfGoldCoinsViewController() const;
  bool pushNoEnoughMoney() const { return pushNoEnoughMoney_; }
  bool scrollToEnd() const { return scrollToEnd_; }
  const std::shared_ptr<Posts>& posts() const { return posts_; }
  ImageView* tempZoomImageView() const;

  WelfareBannerTableViewCell* welfareBannerTableViewCell() const;
  WelfareInfoTableViewCell* welfareInfoTableViewCell() const;
  WelfareWinnersTableViewCell* welfareWinnersTableViewCell() const;
  WelfareRuleTableViewCell* welfareRuleTableViewCell() const;
  WelfareCommentHeadTableViewCell* welfareCommentHeadTableViewCell() const;
  WelfareCommentTableViewCell* welfareCommentTableViewCell() const;

  // Styles the button by the view model's state; an unknown state changes nothing.
  void reloadState();
  // The participation road from a tap on the button.
  void partakeAction();
  // Flips the fold of a row and reloads it with a fade; a row that no longer exists is left alone.
  void foldRow(int row);
  // A tap on a post's picture: the browser over the post's pictures from the picture at `index`.
  void browsePicture(const std::shared_ptr<Posts>& posts, int index, const QRectF& rect);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;
  // Pops, then hands the row back through backActionBlock.
  void goBackAction() override;
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;

  // The table.
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void scrollViewDidScroll(ScrollView* scrollView) override;

  // The photo browser.
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserDidDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserLongPressAtIndex(NMPhotoBrowser* browser, std::size_t index) override;

 private:
  void requestDetail();
  void share();
  void confirmParticipation();
  void participationSucceeded();
  void participationFailed(const ErrorBean& error);
  void sheetDismissed();
  void showLackOfGoldCoins();
  void pushTopic();
  void pushPostDetail(const std::shared_ptr<Posts>& posts);
  void writeCountsToSelectedRow();
  void configureCell(TableViewCell* cell, int row);
  qreal measuredHeight(TableViewCell* cell) const;

  QString welfareID_;
  std::shared_ptr<WelfareViewModel> selectedWelfareViewModel_;
  BackActionBlock backActionBlock_;
  std::shared_ptr<WelfareDetailViewModel> viewModel_;
  TableView* tableView_ = nullptr;
  Button* partakeButton_ = nullptr;
  Button* shareButton_ = nullptr;
  Button* backButton_ = nullptr;
  qreal toBottomLayoutConstraint_ = kPartakeButtonHeight;
  ProgressHUD* hud_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  QPointer<WelfareConfirmViewController> welfareConfirmViewController_;
  QPointer<WeflareLackOfGoldCoinsViewController> weflareLackOfGoldCoinsViewController_;
  QPointer<UserPermissions> userPermissions_;
  bool pushNoEnoughMoney_ = false;
  // The sheet is presented and has not finished leaving.
  bool sheetShowing_ = false;
  bool scrollToEnd_ = false;
  std::shared_ptr<Posts> posts_;
  QPointer<ImageView> tempZoomImageView_;
  QPointer<WelfareBannerTableViewCell> welfareBannerTableViewCell_;
  QPointer<WelfareInfoTableViewCell> welfareInfoTableViewCell_;
  QPointer<WelfareWinnersTableViewCell> welfareWinnersTableViewCell_;
  QPointer<WelfareRuleTableViewCell> welfareRuleTableViewCell_;
  QPointer<WelfareCommentHeadTableViewCell> welfareCommentHeadTableViewCell_;
  QPointer<WelfareCommentTableViewCell> welfareCommentTableViewCell_;
};
