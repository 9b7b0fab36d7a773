#pragma once

#include "Platform/UI/ViewController.h"

class Button;
class Label;
class LayoutConstant;

// The fan nameplate ("NameplateActivity"): a full-screen card with the logged-in user's nickname,
// fan title, nameplate code and issue date, with the status bar hidden while it shows. Presented
// animated by the Me tab's nameplate row and by the quiz result popup after a pass; nothing is set
// on it: the card is filled from the user record each time the screen is about to appear. Share
// presents the share panel (scene 2005) from the top-most screen, without animation, with a
// screenshot of the whole window and the nameplate's link; close dismisses the screen.
class NameplateViewController : public ViewController {
  Q_OBJECT
 public:
  // The card's distance from the top: this on screens exactly kTallScreenHeight high, else kCardTop.
  static constexpr int kTallScreenHeight = 736;
  static constexpr qreal kTallScreenCardTop = 250;
  static constexpr qreal kCardTop = 150;
  static constexpr int kCardWidth = 315;
  static constexpr int kCardHeight = 200;
  static constexpr auto kIssueDateFormat = "yy/MM/dd";

  explicit NameplateViewController(QObject* parent = nullptr);

  // The code in three groups of three characters, "abc   def    ghi" (three spaces, then four). A
  // shorter code fills what it can and leaves later groups empty; characters past the ninth are not
  // shown.
  static QString codeNumberText(const QString& codeNumber);
  // The issue date (seconds since 1970) as "yy/MM/dd" in the device's time zone.
  static QString issueDateText(qint64 codeNumberIssueDate);

  Button* shareButton() const { return shareButton_; }
  Button* closeButton() const { return closeButton_; }
  Label* nicknameLabel() const { return nicknameLabel_; }
  Label* honourLabel() const { return honourLabel_; }
  Label* codeNumberLabel() const { return codeNumberLabel_; }
  Label* dateLabel() const { return dateLabel_; }
  QWidget* cardView() const { return cardView_; }
  LayoutConstant* toTopLayoutConstraint() const { return toTopLayoutConstraint_; }

  // Opens the share panel for the card as it shows now.
  void showShareView();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void fillCard();

  Button* shareButton_ = nullptr;
  Button* closeButton_ = nullptr;
  Label* nicknameLabel_ = nullptr;
  Label* honourLabel_ = nullptr;
  Label* codeNumberLabel_ = nullptr;
  Label* dateLabel_ = nullptr;
  QWidget* cardView_ = nullptr;
  LayoutConstant* toTopLayoutConstraint_ = nullptr;
};
