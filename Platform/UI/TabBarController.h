#pragma once

#include "Platform/UI/TabBarControllerDelegate.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WeakDelegate.h"

class TabBar;

// Tabs: one screen at a time above a tab bar. Switching tabs gives the screen that leaves
// will/did disappear and the one that comes will/did appear.
class TabBarController : public ViewController {
  Q_OBJECT
 public:
  explicit TabBarController(QObject* parent = nullptr);

  bool isRootViewController() const override { return true; }

  QList<ViewController*> viewControllers() const { return tabs_; }
  // Selects the first tab.
  void setViewControllers(const QList<ViewController*>& controllers);
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  ViewController* selectedViewController() const;
  void setSelectedViewController(ViewController* controller);

  TabBar* tabBar();
  TabBarControllerDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(TabBarControllerDelegate* delegate) { delegate_.set(delegate); }

  // What a tap on tab `index` does: ask the delegate, select, tell the delegate.
  void tapTab(int index);

 protected:
  void loadView() override;
  QList<ViewController*> childViewControllersForAppearance() const override;
  void layoutChildViews() override;

 private:
  void select(int index);

  QList<ViewController*> tabs_;
  int selected_ = -1;
  TabBar* bar_ = nullptr;
  QWidget* content_ = nullptr;
  WeakDelegate<TabBarControllerDelegate> delegate_;
};
