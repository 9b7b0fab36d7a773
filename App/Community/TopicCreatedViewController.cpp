/*
 * Runs a three-row form that collects an icon, a name and an introduction and submits them through
 * one command of the view model. viewDidLoad builds the bar, the view model and the cells, then
 * joins them: typing flows from the cells into the view model, and the command's running state,
 * values and errors flow back to the progress display, the toasts and the submit button. The icon
 * takes a longer path, from didPickPhotos through a background queue to iconPrepared, which starts
 * the upload whose file id ends in the view model. pick_ ties these asynchronous steps together: a
 * step carrying an older number is dropped when it reaches the main thread.
 */
#include "App/Community/TopicCreatedViewController.h"

#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedIconTableViewCell.h"
#include "App/Community/TopicIconImage.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/FormNavigationBar.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/SimpleNetworkEngine/ForVantro.h"
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CommandBinding.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {
const QColor kTopicFormBackground(0xF5, 0xF5, 0xF5);
const QColor kTopicFormPlaceholderGrey(0xBB, 0xBB, 0xBB);
}  // namespace

TopicCreatedViewController::TopicCreatedViewController(QObject* parent) : ViewController(parent) {}

TopicCreatedViewController::~TopicCreatedViewController() {
  // The handle is empty when no upload was started or cancelUpload has already dropped it, hence
  // the test.
  if (uploadTopicIconRequestHandle_) uploadTopicIconRequestHandle_->cancel();
}

// Only viewDidLoad reads the title, so it has to be set before the view loads; a later call
// changes topicTitle_ but neither the name row nor the view model.
void TopicCreatedViewController::setTopicTitle(QString title) { topicTitle_ = std::move(title); }

// The order matters here: the bar's button and the view model must exist before they are bound at
// the end, and the cells before the table asks for them.
void TopicCreatedViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), kTopicFormBackground);
  // 1. to 4.
  buildNavigationBar();
  viewModel_ = new TopicCreatedViewModel(this);
  viewModel_->setTopicName(QString());
  viewModel_->setTopicIntro(QString());
  tableView_ = new TableView(view());
  View::setBackgroundColor(tableView_, kTopicFormBackground);
  hud_ = new ProgressHUD(view());

  // 5. The three rows are the form's own cells, made once: what is typed stays in them.
  // Owned by the view until the table takes them into its content; hidden until it shows them.
  topicCreatedIconTableViewCell_ = new TopicCreatedIconTableViewCell(QString(), view());
  topicCreatedIconTableViewCell_->hide();
  nameCell_ = makeDetailsCell(QStringLiteral("话题名"), TopicCreatedViewModel::kNameMaxLength, QStringLiteral("2-30个字符"));
  introCell_ = makeDetailsCell(QStringLiteral("简介"), TopicCreatedViewModel::kIntroMaxLength, QStringLiteral("2-50个字符"));
  // The proposed name gets the rule typing would give it.
  const QString proposed = TopicCreatedViewModel::cleanedInput(topicTitle_, TopicCreatedViewModel::kNameMaxLength);
  // The text goes in before the text-changed block is attached, so the view model is given the
  // same value by hand on the next line. Without that the row would show a name that the command
  // does not know of.
  nameCell_->inputTextView()->setText(proposed);
  viewModel_->setTopicName(proposed);
  QPointer<TopicCreatedViewController> weakSelf(this);
  // The block holds a QPointer, which turns null once the controller is destroyed; a late call
  // then does nothing.
  nameCell_->setTextChangedBlock([weakSelf](const QString& text) {
    if (!weakSelf) return;
    weakSelf->viewModel_->setTopicName(text);
    // The row grows with its text.
    weakSelf->tableView_->beginUpdates();
    // Nothing is inserted or reloaded between the two calls. The pair only makes the table ask for
    // the heights again, and tableViewHeightForRowAtIndexPath measures the text now in the cell.
    weakSelf->tableView_->endUpdates();
  });
  introCell_->setTextChangedBlock([weakSelf](const QString& text) {
    if (!weakSelf) return;
    weakSelf->viewModel_->setTopicIntro(text);
    weakSelf->tableView_->beginUpdates();
    weakSelf->tableView_->endUpdates();
  });
  // Set once all three cells are made: tableViewCellForRowAtIndexPath hands out these members as
  // they are, and they are null before.
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->reloadData();

  // 6. to 9. The rule lives in the command; the button follows it and runs it.
  TopicCreatedViewModel::CreateCommand& create = viewModel_->requestTopicCreatedCommand();
  // Only the start is handled here. The value and error handlers below each hide the HUD
  // themselves, so a new way for the command to end would have to hide it too.
  create.executing().observe(this, [weakSelf](const bool& executing) {
    if (weakSelf && executing) weakSelf->hud_->show(true);
  });
  // Dismisses directly instead of through goBackAction, which would find the fields still filled
  // and ask whether to leave a topic that has just been submitted.
  OwnerBinding::bind(this, create.values()).subscribe([weakSelf](const auto&) {
    if (!weakSelf) return;
    weakSelf->hud_->hide(true);
    SimpleToast::showWithText(kSubmittedText, kSendToastSeconds);
    weakSelf->dismissViewControllerAnimated(true);
  });
  // The form stays open and nothing entered is cleared, so the user can correct it or submit
  // again.
  OwnerBinding::bind(this, create.errors()).subscribe([weakSelf](const ErrorBean& error) {
    if (!weakSelf) return;
    SimpleToast::showWithText(error.localizedDescription(), kSendToastSeconds);
    weakSelf->hud_->hide(true);
  });
  // From here on the command decides whether the button is enabled, taking over from the fixed
  // disabled state set in buildNavigationBar.
  CommandBinding::bind(rightBarButton_, create, 0);
}

void TopicCreatedViewController::buildNavigationBar() {
  // Presented without a navigation controller: the form brings its own bar.
  const FormNavigationBar bar = FormNavigationBar::make(this, QStringLiteral("创建话题"), QStringLiteral("提交"));
  navigationBar_ = bar.bar;
  navigationItem_ = bar.item;
  closeButton_ = bar.closeButton;
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
  rightBarButton_ = bar.rightButton;
  // Keeps the button off until viewDidLoad binds it to the command, as there is no command to run
  // yet.
  rightBarButton_->setEnabled(false);
}

// Makes one text row, used for both the name and the introduction. maxLength caps what the cell
// accepts, while the placeholder is display text only: the lower bound it mentions is not enforced
// here.
TopicCreatedDetailsTableViewCell* TopicCreatedViewController::makeDetailsCell(const QString& title, int maxLength,
                                                                              const QString& placeholder) {
  auto* cell = new TopicCreatedDetailsTableViewCell(QString(), view());
  cell->hide();
  cell->titleLable()->setText(title);
  cell->setInputMaxLenght(maxLength);
  cell->inputTextView()->setNm_placeholder(placeholder);
  cell->inputTextView()->setNm_textAlignment(Qt::AlignRight);
  cell->inputTextView()->setNm_placeholderColor(kTopicFormPlaceholderGrey);
  return cell;
}

void TopicCreatedViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The same string has to be passed here and in viewWillDisappear for the two calls to mark one
  // page visit. It works out as "创建话题页_TopicCreatedViewController".
  SocialKits::analyticsKit().beginLogPageView(kPageViewFormat.arg(QStringLiteral("TopicCreatedViewController")));
}

void TopicCreatedViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // The photo picker counts too: the picture stays as far as it got, with no file id.
  cancelUpload();
  SocialKits::analyticsKit().endLogPageView(kPageViewFormat.arg(QStringLiteral("TopicCreatedViewController")));
}

void TopicCreatedViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Brings the HUD back above its sibling views at each layout pass. It is null until viewDidLoad
  // has made it.
  if (hud_) hud_->raise();
}

void TopicCreatedViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A layout pass before viewDidLoad finds no widgets; the bar is the first one made, so it is the
  // one tested. With a bar height of 64 and a view 667 high, the table starts at 64 and is 603
  // high.
  if (!navigationBar_) return;
  const int barHeight = NavigationBar::fullHeight();
  navigationBar_->setGeometry(0, 0, view()->width(), barHeight);
  tableView_->setGeometry(0, barHeight, view()->width(), view()->height() - barHeight);
  hud_->setGeometry(view()->rect());
}

// Does nothing when no upload is running, so it can be called repeatedly. It leaves the icon id in
// the view model alone; didPickPhotos clears that itself.
void TopicCreatedViewController::cancelUpload() {
  // A cancelled upload calls none of its blocks.
  if (uploadTopicIconRequestHandle_) uploadTopicIconRequestHandle_->cancel();
  uploadTopicIconRequestHandle_.reset();
}

void TopicCreatedViewController::openPhotoPicker() {
  auto* picker = qobject_cast<NMPhotoViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("NMPhotoActivity")));
  if (!picker) return;
  // One photo is enough because didPickPhotos reads only the first of the list.
  picker->setMaxPhotos(1);
  QPointer<TopicCreatedViewController> weakSelf(this);
  picker->setTapActionBlock([weakSelf](const NMPhotoViewController::PhotoList& photos) {
    if (weakSelf) weakSelf->didPickPhotos(photos);
  });
  presentViewController(picker, true);
}

void TopicCreatedViewController::didPickPhotos(const QList<std::shared_ptr<LocalPhoto>>& photos) {
  // An empty result returns before pick_ is raised, so the current icon, its id and a running
  // upload all stay as they are.
  if (photos.isEmpty() || !photos.first()) return;
  // Makes the callbacks of earlier picks stale at once. If pick 1 is still being prepared when
  // pick 2 arrives, pick_ is 2 and iconPrepared returns on seeing 1.
  const int pick = ++pick_;
  // Picks share one file; its writes keep the order of the picks (see TopicIconImage).
  const quint64 fileOrder = TopicIconImage::nextPick();
  // Cancelling alone would not be enough: an earlier upload may have finished already, and its id
  // would then be submitted with the new picture.
  viewModel_->setTopicIconID(QStringLiteral(""));
  cancelUpload();
  // The asset, the screen scale and the folder are read here on the main thread and captured by
  // value, so the worker touches neither the controller nor the screen. Without a primary screen
  // the scale falls back to 1.
  const PhotoAsset asset = photos.first()->localPhoto();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal scale = screen ? screen->devicePixelRatio() : 1;
  const QString folder = LocalCacheDataPathConstant::userIconTmpCachePath();
  QPointer<TopicCreatedViewController> weakSelf(this);
  // The picture work stays off the main thread; its results come back to it.
  GlobalQueue::async([weakSelf, pick, fileOrder, asset, scale, folder] {
    // The worker only passes weakSelf along; it is tested and used inside the main-queue block,
    // where the controller cannot be destroyed between the test and the call.
    const TopicIconImage icon = TopicIconImage::prepare(asset, scale, folder, fileOrder);
    MainQueue::async([weakSelf, pick, icon] {
      if (weakSelf) weakSelf->iconPrepared(pick, icon.square(), icon.filePath(), icon.errorMessage());
    });
  });
}

void TopicCreatedViewController::iconPrepared(int pick, const QImage& square, const QString& filePath,
                                              const QString& errorMessage) {
  // A newer pick is under way: this one is not shown or sent.
  if (pick != pick_) return;
  // A failed preparation uploads nothing, and the icon id cleared in didPickPhotos stays empty.
  if (!errorMessage.isEmpty()) {
    SimpleToast::showWithText(errorMessage, kUploadToastSeconds);
    return;
  }
  // Goes back to zero without animation before the new picture is set, so that it does not start
  // at the level the previous one had reached.
  topicCreatedIconTableViewCell_->setProgress(0, false);
  topicCreatedIconTableViewCell_->setImage(square);
  QPointer<TopicCreatedViewController> weakSelf(this);
  // didPickPhotos has already cancelled and dropped the handle of the pick before, so this
  // assignment does not lose a running upload.
  uploadTopicIconRequestHandle_ = ForVantro::requestImageUploadWithUploadFilePath(
      filePath,
      [weakSelf, pick](double percent) {
        // The upload reports percent and the cell takes a fraction: 45 becomes 0.45.
        if (weakSelf && pick == weakSelf->pick_) weakSelf->topicCreatedIconTableViewCell_->setProgress(percent / 100, true);
      },
      [weakSelf, pick](const QString& fileId) {
        if (weakSelf && pick == weakSelf->pick_) weakSelf->viewModel_->setTopicIconID(fileId);
      },
      [weakSelf, pick](const ErrorBean& error) {
        if (weakSelf && pick == weakSelf->pick_) SimpleToast::showWithText(error.localizedDescription(), kUploadToastSeconds);
      });
}

void TopicCreatedViewController::goBackAction() {
  KeyboardManager::sharedManager().resignFirstResponder();
  // Looks at the picture on the row, not at the file id, so an icon still uploading, or one whose
  // upload failed, counts as something entered.
  const bool hasIcon = !topicCreatedIconTableViewCell_->image().isNull();
  // A proposed name counts as well, since viewDidLoad put it into the view model: a form opened
  // with one asks even if nothing was typed.
  if (!hasIcon && viewModel_->topicName().isEmpty() && viewModel_->topicIntro().isEmpty()) {
    ViewController::goBackAction();
    return;
  }
  QPointer<TopicCreatedViewController> weakSelf(this);
  Blocks::presentOnView(
      view(), kLeaveQuestion, QStringLiteral("取消"), QStringLiteral("确认"), {}, {},
      [weakSelf](ActionSheet*) {
        // Calls the base class by name: the override would find the same filled form and ask
        // again.
        if (weakSelf) weakSelf->ViewController::goBackAction();
      },
      {});
}

int TopicCreatedViewController::tableViewNumberOfRowsInSection(TableView*, int) { return 3; }

// Hands out the three member cells themselves rather than reused ones. RowIntro is the default
// case.
TableViewCell* TopicCreatedViewController::tableViewCellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  switch (indexPath.row) {
    case RowIcon:
      return topicCreatedIconTableViewCell_;
    case RowName:
      return nameCell_;
    default:
      return introCell_;
  }
}

qreal TopicCreatedViewController::tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  if (indexPath.row == RowIcon) return TopicCreatedIconTableViewCell::kHeight;
  TopicCreatedDetailsTableViewCell* cell = indexPath.row == RowName ? nameCell_ : introCell_;
  // Measures the text in the cell at the table's current width, so the height follows both typing
  // and resizing.
  return cell->heightForText(cell->inputTextView()->text(), tableView->width());
}

void TopicCreatedViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // Only the icon row acts on a tap; the text rows are merely deselected.
  if (indexPath.row == RowIcon) openPhotoPicker();
}
