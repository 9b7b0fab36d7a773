#pragma once

#include "App/Shell/HangViewController.h"

class Label;

// A centred popup that is not built yet: a panel with its storyboard identifier, a confirm button
// and a close cross. Confirming leaves the popup and then runs the opener's participateSuccessBlock,
// as the real reward popups do, so the routes that open it can be walked through and tested. The
// placeholders of the app's popups derive from it; the real popup takes its place in the same files.
class PopupPlaceholder : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 200;

  explicit PopupPlaceholder(QString identifier, QObject* parent = nullptr);

  QString identifier() const { return identifier_; }
  Button* confirmButton() const { return confirmButton_.data(); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QString identifier_;
  QPointer<Button> confirmButton_;
};
