/*
 * Runs the profile form, from building its widgets to sending the save. viewDidLoad builds the
 * form, picks the mode and only then makes the bindings, because these read the mode and the texts
 * already filled in. Edits go into the view model, and updateSaveRule weighs them against the
 * latest login record; its verdict returns through an observable to updateSaveButton, which also
 * takes a running save into account. A picked photo is prepared on a background queue, uploaded,
 * and represented in the view model by its file id.
 */
#include "App/Account/MineModifyViewController.h"

#include "App/Account/BirthdayViewController.h"
#include "App/Account/ProfileAvatarImage.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/SimpleNetworkEngine/ForVantro.h"
#include "CoreLib/Utils/NicknameRule.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ProgressImageView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kProfileAvatarSide = 80;
constexpr int kProfileRowHeight = 50;
constexpr int kTitleWidth = 64;
const QColor kPageGround(0xf4, 0xf4, 0xf4);
const QColor kProfileText(0x33, 0x33, 0x33);
const QColor kProfileSubtleText(0x99, 0x99, 0x99);
const QColor kProfileAccent(0xff, 0x6f, 0x8e);
const QColor kDisabled(0xcc, 0xcc, 0xcc);
const QColor kProfileLine(0xe5, 0xe5, 0xe5);
constexpr double kSaveToastSeconds = 3;
constexpr double kUploadToastSeconds = 2;

Label* makeTitle(const QString& text) {
  auto* label = new Label(text);
  label->setFont(Font::system(15));
  label->setTextColor(kProfileText);
  label->setFixedWidth(kTitleWidth);
  return label;
}

TextField* makeField(const QString& placeholder) {
  auto* field = new TextField;
  field->setPlaceholder(placeholder);
  field->setPlaceholderColor(kProfileSubtleText);
  field->setTextColor(kProfileText);
  field->setFont(Font::system(15));
  return field;
}

// A white row of the form: the title on the left, the content filling the rest.
QWidget* makeRow(const QString& title, QWidget* content) {
  auto* row = new QWidget;
  row->setFixedHeight(kProfileRowHeight);
  View::setBackgroundColor(row, Qt::white);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(8);
  layout->addWidget(makeTitle(title));
  layout->addWidget(content, 1);
  return row;
}

Button* makeGenderButton(const QString& title) {
  auto* button = new Button;
  button->setTitle(title);
  button->setTitleFont(Font::system(14));
  button->setTitleColor(kProfileSubtleText, ControlStateNormal);
  button->setTitleColor(Qt::white, ControlStateSelected);
  button->setFixedSize(56, 28);
  View::layer(button)->setCornerRadius(14);
  View::layer(button)->setBorderWidth(1);
  View::setBorderColor(button, kDisabled);
  return button;
}

// The selected state picks between the two title colours given in makeGenderButton. Fill and
// border are not registered per state there, so they are set here by hand and must change together
// with it.
void showGenderLook(Button* button, bool selected) {
  button->setSelected(selected);
  View::setBackgroundColor(button, selected ? kProfileAccent : QColor(Qt::white));
  View::setBorderColor(button, selected ? kProfileAccent : kDisabled);
}

}  // namespace

MineModifyViewController::MineModifyViewController(QObject* parent)
    : ViewController(parent), viewModel_(MineModifyViewModel::create()) {}

MineModifyViewController::~MineModifyViewController() {
  // The upload callbacks do nothing once the screen is gone, so there is no use in letting the
  // transfer run on.
  if (uploadAvatarRequestHandle_) uploadAvatarRequestHandle_->cancel();
  // The HUD lives on another screen's view: it goes with this screen, or once a save under way ends.
  if (hud_) {
    if (hud_->isShowing()) {
      // A showing HUD belongs to a save still running. The subscription made in bindSaveButton
      // hides it when the result arrives, and this flag makes that hide also remove it from the
      // other screen's view.
      hud_->setRemoveFromSuperViewOnHide(true);
    } else {
      // With no save running, nobody would hide or remove the HUD later, so it is deleted here.
      hud_->deleteLater();
    }
  }
}

// There is no separate flag: the picked avatar counts as shown while the progress view holds an
// image. Clearing that image, as endAvatarUpload does, is what ends the state.
bool MineModifyViewController::isPickedAvatarShown() const { return progressView_ && !progressView_->image().isNull(); }

bool MineModifyViewController::isUploadingAvatar() const {
  // The handle is empty before the first upload and again after viewWillDisappear, so both checks
  // are needed.
  return uploadAvatarRequestHandle_ && uploadAvatarRequestHandle_->isBusy();
}

void MineModifyViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  buildForm();

  // 1. The birthday sheet, kept for the life of the screen.
  birthdayViewController_ = qobject_cast<BirthdayViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("BirthdayActivity")));
  // The sheet is used without null checks from here on, so a storyboard that yields nothing, or
  // another type, is made up for with a fresh one.
  if (!birthdayViewController_) birthdayViewController_ = new BirthdayViewController;
  // Parenting the sheet to this screen lets it be presented again and again and destroyed together
  // with the screen.
  birthdayViewController_->setParent(this);

  // 3. The HUD covers the whole window, bar included: it lives on the top-most presented screen.
  Window* key = Window::keyWindow();
  ViewController* host = key ? key->rootViewController() : nullptr;
  while (host && host->presentedViewController()) host = host->presentedViewController();
  // Without a key window or a root controller the HUD falls back to this screen's own view.
  naverVC_ = host ? host : this;
  hud_ = new ProgressHUD(naverVC_->view());

  // 4. The mode, from the user type the view model was made with.
  setUpMode();

  // 6. Bindings; each evaluates the save rule with its current value.
  bindAvatar();
  bindNickname();
  bindGender();
  bindBirthday();
  bindInvitatoryCode();
  // 7.
  bindSaveButton();
}

void MineModifyViewController::buildForm() {
  QWidget* root = view();
  View::setBackgroundColor(root, kPageGround);
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 20, 0, 20);
  column->setSpacing(0);

  // The avatar: the record's picture, the uploading round picture over it, and the button over both.
  auto* avatarStack = new QWidget;
  avatarStack->setFixedSize(kProfileAvatarSide, kProfileAvatarSide);
  auto* stackLayout = new QGridLayout(avatarStack);
  stackLayout->setContentsMargins(0, 0, 0, 0);
  avatarImageView_ = new ImageView;
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(avatarImageView_, kDisabled);
  View::layer(avatarImageView_)->setCornerRadius(kProfileAvatarSide / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  progressView_ = new ProgressImageView;
  modifyAvatarButton_ = new Button;
  // All three widgets share cell 0,0, so sibling order decides what is seen and what gets the tap.
  // Added in this order, the record's picture covers the progress picture and the button lies over
  // both; later calls to raise() swap the pictures.
  stackLayout->addWidget(progressView_, 0, 0);
  stackLayout->addWidget(avatarImageView_, 0, 0);
  stackLayout->addWidget(modifyAvatarButton_, 0, 0);
  column->addWidget(avatarStack, 0, Qt::AlignHCenter);
  auto* avatarHint = new Label(QStringLiteral("点击更换头像"));
  avatarHint->setFont(Font::system(12));
  avatarHint->setTextColor(kProfileSubtleText);
  avatarHint->setAlignment(Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(avatarHint);
  column->addSpacing(20);

  niceNameTextField_ = makeField(QStringLiteral("请输入昵称"));
  niceNameTextField_->setReturnKeyType(ReturnKeyDone);
  column->addWidget(makeRow(QStringLiteral("昵称"), niceNameTextField_));
  // One pixel of the page's ground shows through between the white rows and serves as the dividing
  // line.
  column->addSpacing(1);

  auto* genders = new QWidget;
  auto* genderRow = new QHBoxLayout(genders);
  genderRow->setContentsMargins(0, 0, 0, 0);
  genderRow->setSpacing(16);
  maleButton_ = makeGenderButton(QStringLiteral("男"));
  femaleButton_ = makeGenderButton(QStringLiteral("女"));
  genderRow->addWidget(maleButton_);
  genderRow->addWidget(femaleButton_);
  genderRow->addStretch(1);
  column->addWidget(makeRow(QStringLiteral("性别"), genders));
  column->addSpacing(1);

  // The birthday only displays; the button over it opens the sheet.
  auto* birthday = new QWidget;
  auto* birthdayStack = new QGridLayout(birthday);
  birthdayStack->setContentsMargins(0, 0, 0, 0);
  birthdayTextField_ = makeField(QStringLiteral("请选择生日"));
  // The field never takes the focus, so it can't be typed into; its text comes from the view
  // model's birthday.
  birthdayTextField_->setFocusPolicy(Qt::NoFocus);
  modifyBirthdayButton_ = new Button;
  birthdayStack->addWidget(birthdayTextField_, 0, 0);
  birthdayStack->addWidget(modifyBirthdayButton_, 0, 0);
  column->addWidget(makeRow(QStringLiteral("生日"), birthday));

  invitatoryView_ = new QWidget;
  auto* invitatory = new QVBoxLayout(invitatoryView_);
  // The 1-pixel divider above this row is a margin inside the view, not spacing in the column, so
  // hiding invitatoryView_ takes the divider away too.
  invitatory->setContentsMargins(0, 1, 0, 0);
  invitatory->setSpacing(0);
  invitatoryTextField_ = makeField(QStringLiteral("选填"));
  invitatory->addWidget(makeRow(QStringLiteral("邀请码"), invitatoryTextField_));
  invitatoryDescriptionLabel_ = new Label(QStringLiteral("填写邀请你的好友的邀请码, 没有可以不填"));
  invitatoryDescriptionLabel_->setFont(Font::system(12));
  invitatoryDescriptionLabel_->setTextColor(kProfileSubtleText);
  invitatoryDescriptionLabel_->setNumberOfLines(0);
  invitatoryDescriptionLabel_->setContentsMargins(16, 8, 16, 0);
  invitatory->addWidget(invitatoryDescriptionLabel_);
  column->addWidget(invitatoryView_);

  column->addSpacing(32);
  saveButton_ = new Button;
  saveButton_->setTitle(QStringLiteral("保存"));
  saveButton_->setTitleFont(Font::system(16, QFont::Medium));
  saveButton_->setTitleColor(Qt::white);
  saveButton_->setFixedHeight(44);
  View::layer(saveButton_)->setCornerRadius(22);
  auto* saveRow = new QHBoxLayout;
  saveRow->setContentsMargins(24, 0, 24, 0);
  saveRow->addWidget(saveButton_);
  column->addLayout(saveRow);
  // The stretch takes up the spare height and keeps the form packed at the top.
  column->addStretch(1);
}

// Chooses the mode once and prepares the title, the back button, the sheet's starting date and the
// invitation row for it. It has to run before the bindings, which evaluate the save rule by mode.
void MineModifyViewController::setUpMode() {
  const int type = viewModel_->userTypeEnum();
  if (type == UserTypeEnumProfileIncomplete) {
    mode_ = ModeCompletion;
  } else if (type == UserTypeEnumNone || type == UserTypeEnumNormal) {
    mode_ = ModeEditing;
  } else {
    // Any other type (blacklisted...) gets no mode: the layout's defaults stay.
    invitatoryView_->setVisible(false);
    // mode_ stays ModeNone here: updateSaveRule then lets the save through without conditions, and
    // goBackAction uses the base class's behaviour.
    return;
  }
  NavigationItem* item = navigationItem();
  if (mode_ == ModeCompletion) {
    setTitle(QStringLiteral("完善资料"));
    // An empty view in place of the back button: no way back.
    item->setLeftBarButtonItem(new BarButtonItem(new QWidget, item));
    // Completion starts the sheet from a fixed date, whereas editing starts it from the record's
    // birthday.
    birthdayViewController_->setBirthdayDate(
        QDateTime::fromString(QStringLiteral("2000-01-01"), QStringLiteral("yyyy-MM-dd")));
    invitatoryView_->setVisible(true);
    invitatoryDescriptionLabel_->setVisible(true);
  } else {
    setTitle(QStringLiteral("修改资料"));
    // The bar button's action holds the screen weakly, so a late call finds a null pointer instead
    // of a destroyed screen.
    QPointer<MineModifyViewController> self(this);
    item->setLeftBarButtonItem(new BarButtonItem(Image::imageNamed(QStringLiteral("back_n.png")), BarButtonItemStylePlain,
                                                 [self] {
                                                   if (self) self->goBackAction();
                                                 },
                                                 item));
    // The text must be in the field before bindNickname runs, because that treats the field's
    // content as the first edit.
    niceNameTextField_->setText(NicknameRule::withoutSpacesAndLineBreaks(viewModel_->nickname()));
    const auto record = LoginManager::sharedInstance().latestLoginNetRespondBean();
    birthdayViewController_->setBirthdayDate(
        MineModifyViewModel::dateOfUserBirthday(record ? record->userBirthday() : 0));
    invitatoryView_->setVisible(false);
    invitatoryDescriptionLabel_->setVisible(false);
  }
}

void MineModifyViewController::bindAvatar() {
  modifyAvatarButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { openPhotoPicker(); }, this);
  viewModel_->userIconUrlObservable().observe(this, [this](const QString& url) {
    if (url.isEmpty()) return;
    // The record's picture is loaded even while a picked one covers it, so it is up to date if
    // endAvatarUpload brings it back to the front.
    avatarImageView_->setImageWithURL(QUrl(url));
    // A refresh of the record (the heartbeat's every minute) leaves a picked avatar in front: it is
    // the one a save sends, as the nickname, gender and birthday the user touched stay as edited.
    if (isPickedAvatarShown()) return;
    // The order matters: the button is raised after the picture, or the picture would cover it and
    // take its taps.
    avatarImageView_->raise();
    modifyAvatarButton_->raise();
  });
  // Both the reset of the id at a new pick and the id of a finished upload arrive here, so the
  // save rule follows the upload without further calls.
  viewModel_->avatarIDObservable().observe(this, [this](const QString&) { updateSaveRule(); });
}

void MineModifyViewController::bindNickname() {
  niceNameTextField_->addTarget(ControlEventEditingChanged, [this](Control*) { nicknameEdited(); }, this);
  // The field's first value counts as an edit, as its text signal sends it at once.
  nicknameEdited();
}

void MineModifyViewController::nicknameEdited() {
  TextField* field = niceNameTextField_;
  // A composition in progress is the input method's: it is cleaned and cut once committed.
  if (!field->hasMarkedText()) {
    const QString cleaned = NicknameRule::cleaned(field->text());
    // Text that is already clean is not written back, which leaves the field alone during ordinary
    // typing.
    if (cleaned != field->text()) field->setText(cleaned);
    // Only a non-empty, different name is passed on. When the field is emptied, the view model
    // keeps the last name it was given.
    if (!cleaned.isEmpty() && cleaned != viewModel_->nickname()) viewModel_->setNickname(cleaned);
  }
  updateSaveRule();
}

// The buttons never restyle themselves: a tap only sets the view model's gender (1 for the male
// button, 0 for the female one), and the observer restyles both. A value that comes from elsewhere
// therefore shows in the same way.
void MineModifyViewController::bindGender() {
  maleButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { viewModel_->setGender(1); }, this);
  femaleButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { viewModel_->setGender(0); }, this);
  viewModel_->genderObservable().observe(this, [this](qint64 gender) {
    // Any other value leaves both buttons as they look now, but the save rule is still evaluated.
    if (gender == 1 || gender == 0) {
      showGenderLook(maleButton_, gender == 1);
      showGenderLook(femaleButton_, gender == 0);
    }
    updateSaveRule();
  });
}

void MineModifyViewController::bindBirthday() {
  modifyBirthdayButton_->addTarget(
      ControlEventTouchUpInside, [this](Control*) { presentViewController(birthdayViewController_, false); }, this);
  // The date travels in a circle: from the sheet to the view model, and from there as text into
  // the field. The sheet never writes the field itself.
  birthdayViewController_->viewModel()->dateObservable().observe(this, [this](const QDateTime& date) {
    if (date.isValid()) viewModel_->setBirthdayDate(date);
  });
  viewModel_->birthdayObservable().observe(this, [this](const QString& birthday) {
    // The text has to be set before the rule runs, since updateSaveRule reads the birthday from
    // the field and not from the view model.
    birthdayTextField_->setText(birthday);
    updateSaveRule();
  });
}

void MineModifyViewController::bindInvitatoryCode() {
  invitatoryTextField_->addTarget(ControlEventEditingChanged, [this](Control*) { invitatoryCodeEdited(); }, this);
}

// Strips spaces and line breaks once no composition is in progress. There is no call to
// updateSaveRule, because the code is optional and plays no part in whether a save is allowed.
void MineModifyViewController::invitatoryCodeEdited() {
  TextField* field = invitatoryTextField_;
  if (!field->hasMarkedText()) {
    const QString cleaned = NicknameRule::withoutSpacesAndLineBreaks(field->text());
    if (cleaned != field->text()) field->setText(cleaned);
  }
  viewModel_->setInvitatoryCode(field->text().isEmpty() ? QStringLiteral("") : field->text());
}

void MineModifyViewController::updateSaveRule() {
  // Called while the bindings are made; the rule is complete once the save button is bound.
  if (!saveButton_) return;
  // The record is fetched anew on every call, so edits are compared with the latest data. Without
  // one, the comparison runs against an empty nickname, gender 0 and birthday 0.
  const auto record = LoginManager::sharedInstance().latestLoginNetRespondBean();
  avatalChange_ = !isEmpty::isEmpty(viewModel_->avatarID());
  // This flag only says that no composition is in progress in the field; it does not look at the
  // name itself.
  validNickname_ = !niceNameTextField_->hasMarkedText();
  validBirthday_ = !birthdayTextField_->text().isEmpty();
  // The three change flags are computed in editing mode alone; in the other modes they keep their
  // initial false.
  if (mode_ == ModeEditing) {
    const QString typed = NicknameRule::withoutSpacesAndLineBreaks(niceNameTextField_->text());
    nicknameChange_ = !typed.isEmpty() && typed != (record ? record->nickname() : QString());
    // For a record with gender 1, tapping the female button gives 0 != 1 and counts as a change;
    // tapping the male button again gives 1 != 1 and takes it back.
    genderChange_ = viewModel_->gender() != (record ? record->userGender() : 0);
    const QString shown = birthdayTextField_->text();
    // The record's birthday is first turned into text, so the field's text is compared with text.
    birthdayChange_ = !shown.isEmpty() &&
                      shown != MineModifyViewModel::birthdayText(
                                   MineModifyViewModel::dateOfUserBirthday(record ? record->userBirthday() : 0));
  }
  switch (mode_) {
    case ModeCompletion:
      // Completion asks for everything at once: a birthday without an uploaded avatar gives false,
      // and so does an avatar without a birthday.
      viewModel_->setSaveButtonEnabledSignal(avatalChange_ && validNickname_ && validBirthday_);
      break;
    case ModeEditing:
      // Editing needs both validity flags plus at least one change. With only the gender changed
      // this is true && true && (false || false || true || false), so saving is allowed.
      viewModel_->setSaveButtonEnabledSignal(validNickname_ && validBirthday_ &&
                                             (avatalChange_ || nicknameChange_ || genderChange_ || birthdayChange_));
      break;
    case ModeNone:
      // No rule was set up: nothing holds the save back.
      viewModel_->setSaveButtonEnabledSignal(true);
      break;
  }
}

void MineModifyViewController::bindSaveButton() {
  saveButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { saveTapped(); }, this);
  MineModifyViewModel::ModifyUserInfoCommand& command = viewModel_->requestModifyUserInfoCommand();
  // The running state and the save rule change independently, so both observers lead to the same
  // function, which reads the two current values.
  command.executing().observe(this, [this](bool) { updateSaveButton(); });
  viewModel_->saveButtonEnabledObservable().observe(this, [this](bool) { updateSaveButton(); });
  QPointer<MineModifyViewController> self(this);
  QPointer<ProgressHUD> hud(hud_);
  // Not tied to this screen: a save outlives it, and its HUD and toast still need their end.
  command.values().subscribe([self, hud](const ModifyUserInfoResult& result) {
    // While the screen exists, saveEnded does all the closing work. The lines after this block
    // serve a screen already gone, where only the HUD and the toast are left to handle.
    if (self) {
      self->saveEnded(result);
      return;
    }
    if (hud) hud->hide(true);
    // A set user means success. If neither a user nor an error came back, a default ErrorBean
    // supplies the text.
    SimpleToast::showWithText(result.user ? QStringLiteral("保存成功") : result.error.value_or(ErrorBean()).localizedDescription(),
                              kSaveToastSeconds);
  });
  // This evaluation comes last, when the button's observers are in place to pass its verdict on.
  updateSaveRule();
}

void MineModifyViewController::updateSaveButton() {
  if (!saveButton_) return;
  const bool executing = viewModel_->requestModifyUserInfoCommand().executing().get();
  // A running save disables the button whatever the rule says, which prevents a second save from
  // being started on top of it.
  const bool enabled = viewModel_->saveButtonEnabledSignal() && !executing;
  saveButton_->setEnabled(enabled);
  View::setBackgroundColor(saveButton_, enabled ? kProfileAccent : kDisabled);
}

void MineModifyViewController::saveTapped() {
  if (!saveButton_->isEnabled()) return;
  niceNameTextField_->resignFirstResponder();
  if (hud_) {
    // Other views may have been added to the host since viewDidLoad, so the HUD is brought to the
    // front before it shows.
    hud_->raise();
    hud_->show(true);
  }
  viewModel_->requestModifyUserInfoCommand().execute(0);
}

void MineModifyViewController::saveEnded(const ModifyUserInfoResult& result) {
  if (result.user) {
    if (NavigationController* navigation = navigationController()) {
      // Pops only if this screen is still on top; otherwise the pop would remove some other
      // screen.
      if (navigation->topViewController() == this) navigation->popViewControllerAnimated(true);
    }
    if (hud_) hud_->hide(true);
    SimpleToast::showWithText(QStringLiteral("保存成功"), kSaveToastSeconds);
    return;
  }
  // After a failure the screen stays with its edits in place, so the user can try again.
  SimpleToast::showWithText(result.error.value_or(ErrorBean()).localizedDescription(), kSaveToastSeconds);
  if (hud_) hud_->hide(true);
}

void MineModifyViewController::goBackAction() {
  if (mode_ == ModeCompletion) return;
  if (mode_ == ModeNone) {
    ViewController::goBackAction();
    return;
  }
  niceNameTextField_->resignFirstResponder();
  NavigationController* navigation = navigationController();
  if (!navigation) return;
  if (!saveButton_->isEnabled()) {
    navigation->popToRootViewControllerAnimated(true);
    return;
  }
  // The sheet's answer comes later, when the navigation controller may be gone. The handler needs
  // only that controller, so it holds it weakly and does not capture the screen.
  QPointer<NavigationController> weakNavigation(navigation);
  Blocks::presentOnView(view(), QStringLiteral("有修改内容,是否要直接退出"), QStringLiteral("取消"), QStringLiteral("退出"), {},
                        {},
                        [weakNavigation](ActionSheet*) {
                          if (weakNavigation) weakNavigation->popToRootViewControllerAnimated(true);
                        },
                        {});
}

bool MineModifyViewController::gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
  // The user type is asked instead of mode_ because type 0 also runs in editing mode but gets no
  // swipe.
  if (viewModel_->userTypeEnum() != UserTypeEnumNormal) return false;
  return ViewController::gestureRecognizerShouldBegin(recognizer);
}

void MineModifyViewController::openPhotoPicker() {
  auto* picker = qobject_cast<NMPhotoViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("NMPhotoActivity")));
  if (!picker) return;
  // One photo is enough, as didPickPhotos uses only the first.
  picker->setMaxPhotos(1);
  presentViewController(picker, true);
  QPointer<MineModifyViewController> self(this);
  picker->setTapActionBlock([self](const NMPhotoViewController::PhotoList& photos) {
    if (self) self->didPickPhotos(photos);
  });
}

void MineModifyViewController::didPickPhotos(const QList<std::shared_ptr<LocalPhoto>>& photos) {
  if (photos.isEmpty() || !photos.first()) return;
  viewModel_->setAvatarID(QStringLiteral(""));
  // The button stays disabled until the pick is settled, so two picks can't overlap. Each way out
  // must enable it again: the upload's success and error callbacks do so, and endAvatarUpload does
  // it for a photo that can't be prepared or an upload that is cancelled.
  modifyAvatarButton_->setEnabled(false);
  const PhotoAsset asset = photos.first()->localPhoto();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The screen's scale is read here on the main thread and handed to the worker as a plain number;
  // without a primary screen it is 1.
  const qreal scale = screen ? screen->devicePixelRatio() : 1;
  const QString folder = LocalCacheDataPathConstant::userIconTmpCachePath();
  QPointer<MineModifyViewController> self(this);
  // Preparing the image runs off the main thread. The worker only carries the weak pointer along;
  // it is checked and used back on the main queue, where the widgets may be touched.
  GlobalQueue::async([self, asset, scale, folder] {
    const ProfileAvatarImage avatar = ProfileAvatarImage::prepare(asset, scale, folder);
    MainQueue::async([self, avatar] {
      if (!self) return;
      if (!avatar.isValid()) {
        SimpleToast::showWithText(avatar.errorMessage(), kUploadToastSeconds);
        self->endAvatarUpload();
        return;
      }
      self->progressView_->raise();
      self->modifyAvatarButton_->raise();
      // Progress goes back to 0 without animation before the new picture is set, so the picture
      // doesn't start with an earlier upload's progress.
      self->progressView_->setProgress(0, false);
      self->progressView_->setImage(avatar.roundAvatar());
      self->uploadAvatar(avatar.filePath());
    });
  });
}

void MineModifyViewController::uploadAvatar(const QString& filePath) {
  QPointer<MineModifyViewController> self(this);
  uploadAvatarRequestHandle_ = ForVantro::requestImageUploadWithUploadFilePath(
      filePath,
      [self](double percent) {
        // The callback reports percent while the view takes a fraction: 40 becomes 0.4.
        if (self) self->progressView_->setProgress(percent / 100, true);
      },
      [self](const QString& fileId) {
        if (!self) return;
        // Setting the id fires the observer from bindAvatar, which evaluates the save rule again.
        self->viewModel_->setAvatarID(fileId);
        self->modifyAvatarButton_->setEnabled(true);
      },
      [self](const ErrorBean& error) {
        if (!self) return;
        SimpleToast::showWithText(error.localizedDescription(), kUploadToastSeconds);
        self->modifyAvatarButton_->setEnabled(true);
      });
}

void MineModifyViewController::endAvatarUpload() {
  // A cancelled or impossible upload leaves the record's avatar in front and the button usable.
  progressView_->setProgress(0, false);
  // The null image makes isPickedAvatarShown() false, so refreshes of the record may raise its
  // picture again.
  progressView_->setImage(QImage());
  avatarImageView_->raise();
  modifyAvatarButton_->raise();
  modifyAvatarButton_->setEnabled(true);
}

void MineModifyViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  KeyboardManager& keyboard = KeyboardManager::sharedManager();
  // The old state must be read before the manager is switched off, or viewWillDisappear would have
  // nothing but false to restore.
  wasKeyboardManagerEnabled_ = keyboard.enable();
  keyboard.setEnable(false);
}

void MineModifyViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Only an upload still running is undone. After a finished one, the picked picture and its file
  // id stay for the save.
  if (isUploadingAvatar()) {
    uploadAvatarRequestHandle_->cancel();
    endAvatarUpload();
  }
  uploadAvatarRequestHandle_.reset();
  KeyboardManager::sharedManager().setEnable(wasKeyboardManagerEnabled_);
}
