/*
 * Lets a test check the order of life-cycle callbacks, also across several screens that share one
 * journal. Each override calls the base class first and notes itself afterwards, so callbacks set
 * off inside the base call are journalled before the outer one. The journal is borrowed: it must
 * not be null and must outlive every callback.
 */
#pragma once

#include "Platform/UI/ViewController.h"

#include <QStringList>

// A screen that writes each life-cycle callback it hears into a shared journal as "name.callback".
class RecordingController : public ViewController {
  Q_OBJECT
 public:
  RecordingController(QString name, QStringList* journal, QObject* parent = nullptr)
      : ViewController(parent), name_(std::move(name)), journal_(journal) {}

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    note("viewDidLoad");
  }
  void viewWillAppear(bool animated) override {
    ViewController::viewWillAppear(animated);
    note("viewWillAppear");
  }
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    note("viewDidAppear");
  }
  void viewWillDisappear(bool animated) override {
    ViewController::viewWillDisappear(animated);
    note("viewWillDisappear");
  }
  void viewDidDisappear(bool animated) override {
    ViewController::viewDidDisappear(animated);
    note("viewDidDisappear");
  }
  void didReceiveMemoryWarning() override {
    ViewController::didReceiveMemoryWarning();
    note("didReceiveMemoryWarning");
  }
  void viewDidLayoutSubviews() override {
    ViewController::viewDidLayoutSubviews();
    ++layoutPasses;
  }

  // Layout passes are counted here and kept out of the journal, so a differing number of them does
  // not upset a comparison of its entries.
  int layoutPasses = 0;

 private:
  void note(const char* callback) { journal_->append(name_ + "." + callback); }
  QString name_;
  QStringList* journal_;
};
