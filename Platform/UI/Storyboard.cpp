#include "Platform/UI/Storyboard.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <QVBoxLayout>
#include <map>
#include <memory>

namespace {
class PlaceholderViewController : public ViewController {
 public:
  explicit PlaceholderViewController(QString identifier) : identifier_(std::move(identifier)) {}
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    setTitle(identifier_);
    View::setBackgroundColor(view(), Qt::white);
    auto* layout = new QVBoxLayout(view());
    auto* label = new Label(identifier_);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }

 private:
  QString identifier_;
};
}  // namespace

Storyboard& Storyboard::storyboardWithName(const QString& name) {
  static std::map<QString, std::unique_ptr<Storyboard>> storyboards;
  auto& slot = storyboards[name];
  if (!slot) slot.reset(new Storyboard(name));
  return *slot;
}

void Storyboard::registerViewController(const QString& identifier, Factory factory) {
  if (factory) factories_.insert(identifier, std::move(factory));
}

void Storyboard::registerPlaceholder(const QString& identifier) {
  registerViewController(identifier, [identifier] { return new PlaceholderViewController(identifier); });
}

ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier) const {
  const auto found = factories_.constFind(identifier);
  if (found == factories_.constEnd()) {
    Log::line(QStringLiteral("Storyboard (%1) doesn't contain a view controller with identifier '%2'").arg(name_, identifier));
    return nullptr;
  }
  return (*found)();
}

ViewController* Storyboard::instantiateInitialViewController() const { return initial_ ? initial_() : nullptr; }
