#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/ViewModels/MineModifyViewModel.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class BirthdayViewController;
class Button;
class ImageView;
class Label;
class LocalPhoto;
class ProgressImageView;
class TextField;

// Profile completion and editing (storyboard "Main", "MineModifyActivity"), pushed with nothing set
// on it: by the login gate for a user whose profile is not complete (and after a registration),
// and by the Me tab's avatar. The user type when the screen is made chooses the mode: 1 completes
// the profile (avatar, nickname, gender, birthday and an optional invitation code; the only way out
// is a successful save), 0 and 2 edit it (a back button that asks before dropping changes). A
// picked avatar is uploaded at once; the save then sends its file id with the other fields.
class MineModifyViewController : public ViewController {
  Q_OBJECT
 public:
  enum Mode { ModeNone, ModeCompletion, ModeEditing };

  explicit MineModifyViewController(QObject* parent = nullptr);
  ~MineModifyViewController() override;

  MineModifyViewModel* viewModel() const { return viewModel_.get(); }
  Mode mode() const { return mode_; }

  ImageView* avatarImageView() const { return avatarImageView_; }
  ProgressImageView* progressView() const { return progressView_; }
  Button* modifyAvatarButton() const { return modifyAvatarButton_; }
  TextField* niceNameTextField() const { return niceNameTextField_; }
  Button* maleButton() const { return maleButton_; }
  Button* femaleButton() const { return femaleButton_; }
  TextField* birthdayTextField() const { return birthdayTextField_; }
  Button* modifyBirthdayButton() const { return modifyBirthdayButton_; }
  QWidget* invitatoryView() const { return invitatoryView_; }
  Label* invitatoryDescriptionLabel() const { return invitatoryDescriptionLabel_; }
  TextField* invitatoryTextField() const { return invitatoryTextField_; }
  Button* saveButton() const { return saveButton_; }
  BirthdayViewController* birthdayViewController() const { return birthdayViewController_; }
  ProgressHUD* hud() const { return hud_; }
  // Whether the avatar upload under way (if any) is still running.
  bool isUploadingAvatar() const;
  // Whether a photo picked here shows in place of the record's avatar: from the pick on, through
  // its upload and after it, until a cancelled upload takes it away.
  bool isPickedAvatarShown() const;

  // The parts of the save rule, as last evaluated.
  bool avatalChangeSignal() const { return avatalChange_; }
  bool nicknameChangeSignal() const { return nicknameChange_; }
  bool genderChangeSignal() const { return genderChange_; }
  bool birthdayChangeSignal() const { return birthdayChange_; }
  bool validNicknameSignal() const { return validNickname_; }
  bool validBirthdaySignal() const { return validBirthday_; }

  // The back button of editing mode: straight back to the navigation root when there is nothing to
  // save, else a sheet that asks first. Completion mode has no way back.
  void goBackAction() override;
  // The edge swipe back only for an ordinary user (type 2).
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;

  // What the picker hands back: the first photo becomes the new avatar.
  void didPickPhotos(const QList<std::shared_ptr<LocalPhoto>>& photos);

 protected:
  void viewDidLoad() override;
  // While the form shows the keyboard manager is off; leaving gives it back its state from before.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void buildForm();
  void setUpMode();
  void bindAvatar();
  void bindNickname();
  void bindGender();
  void bindBirthday();
  void bindInvitatoryCode();
  void bindSaveButton();
  void nicknameEdited();
  void invitatoryCodeEdited();
  void updateSaveRule();
  void updateSaveButton();
  void openPhotoPicker();
  void uploadAvatar(const QString& filePath);
  void endAvatarUpload();
  void saveTapped();
  void saveEnded(const ModifyUserInfoResult& result);

  std::shared_ptr<MineModifyViewModel> viewModel_;
  Mode mode_ = ModeNone;

  ImageView* avatarImageView_ = nullptr;
  ProgressImageView* progressView_ = nullptr;
  Button* modifyAvatarButton_ = nullptr;
  TextField* niceNameTextField_ = nullptr;
  Button* maleButton_ = nullptr;
  Button* femaleButton_ = nullptr;
  TextField* birthdayTextField_ = nullptr;
  Button* modifyBirthdayButton_ = nullptr;
  QWidget* invitatoryView_ = nullptr;
  Label* invitatoryDescriptionLabel_ = nullptr;
  TextField* invitatoryTextField_ = nullptr;
  Button* saveButton_ = nullptr;

  BirthdayViewController* birthdayViewController_ = nullptr;
  QPointer<ProgressHUD> hud_;
  QPointer<ViewController> naverVC_;
  NetRequestHandle uploadAvatarRequestHandle_;
  bool wasKeyboardManagerEnabled_ = true;

  bool avatalChange_ = false;
  bool nicknameChange_ = false;
  bool genderChange_ = false;
  bool birthdayChange_ = false;
  bool validNickname_ = true;
  bool validBirthday_ = false;
};
