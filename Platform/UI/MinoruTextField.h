#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

#include <QPointer>

#include <memory>

class PulsingHaloLayer;

// A white card with a white outline: editing colours the outline blue and a halo pulses out from
// below the field until editing ends empty.
class MinoruTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit MinoruTextField(QWidget* parent = nullptr, const QRect& frame = QRect());
  ~MinoruTextField() override;

  // The halo; the superview owns it once the field has been drawn there.
  PulsingHaloLayer* halo() const { return halo_.data(); }

 protected:
  void setBorderLayer() override;
  void beginAnimationStarted() override;
  void endAnimationStarted() override;

 private:
  QPointer<PulsingHaloLayer> halo_;
  // Keeps the halo alive until a superview takes it.
  std::unique_ptr<PulsingHaloLayer> haloUntilInserted_;
};
