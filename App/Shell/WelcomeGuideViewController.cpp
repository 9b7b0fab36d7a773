/*
 * Lays out a welcome panel from banner, title, text and button, and makes the button close the
 * popup before the opener's block runs. loadHangView builds the views and keeps the button in
 * joinButton_; viewDidLoad then attaches the tap handler to it.
 */
#include "App/Shell/WelcomeGuideViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
const QColor kWelcomeText(0x33, 0x33, 0x33);
const QColor kWelcomeSubtleText(0x88, 0x88, 0x88);

// Builds the complete style as a value, because the base class constructor takes it before any
// member of this class exists.
HangViewController::HangViewStyle welcomeGuideStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(WelcomeGuideViewController::kPanelWidth, WelcomeGuideViewController::kPanelHeight);
  // The banner fills the top edge, so the corners clip it.
  style.masksToBounds = true;
  return style;
}
}  // namespace

WelcomeGuideViewController::WelcomeGuideViewController(QObject* parent)
    : HangViewController(welcomeGuideStyle(), parent) {}

void WelcomeGuideViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  // Zero side and top margins let the banner reach the panel's edges; only the button keeps 24
  // pixels below it.
  layout->setContentsMargins(0, 0, 0, 24);
  layout->setSpacing(12);
  auto* banner = new ImageView;
  banner->setImage(Image::imageNamed(QStringLiteral("welcome_guide_banner.png")));
  banner->setContentMode(ViewContentModeScaleAspectFill);
  banner->setFixedHeight(160);
  layout->addWidget(banner);

  auto* title = new Label(QStringLiteral("欢迎加入澜星大家庭"));
  title->setFont(Font::system(19, QFont::Bold));
  title->setTextColor(kWelcomeText);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* content = new Label(QStringLiteral("在这里看穆星遥的动态、图集和行程，\n和澜星们一起为她应援"));
  content->setFont(Font::system(14));
  content->setTextColor(kWelcomeSubtleText);
  content->setAlignment(Qt::AlignCenter);
  content->setNumberOfLines(0);
  layout->addWidget(content);
  // Takes up the spare height, so the button stays at the bottom however many lines the text
  // needs.
  layout->addStretch(1);

  auto* join = PopupButtons::makeActionButton(QStringLiteral("去看看穆星遥"));
  layout->addWidget(join, 0, Qt::AlignHCenter);
  joinButton_ = join;
}

void WelcomeGuideViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  // Without a button from loadHangView there is nothing to attach.
  if (!joinButton_) return;
  QPointer<WelcomeGuideViewController> self(this);
  joinButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Read now: the popup is gone when the block runs.
        std::function<void()> participate = self->participateSuccessBlock();
        // The inner block captures its own copy of participate and not self, so it does not depend
        // on the popup still existing.
        self->dismissHang([participate] {
          if (participate) participate();
        });
      },
      this);
}
