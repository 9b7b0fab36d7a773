#include "App/Shell/UpgradeController.h"

#include "Platform/UI/ViewController.h"

UpgradeController::UpgradeController(ViewController* showParentViewController, QObject* parent)
    : QObject(parent), viewController_(showParentViewController) {}
