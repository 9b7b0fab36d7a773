#pragma once

#include "Platform/UI/AnimatedFieldStyle.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/FieldLayer.h"
#include "Platform/UI/TextField.h"

#include <array>
#include <memory>
#include <vector>

class Label;

// A one-line text field whose placeholder is a real label that moves, fades, changes size or
// colour when editing begins, over a frame drawn by layers that move with it. The family's members
// differ only in their AnimatedFieldStyle (and the few drawings that data cannot hold), so this base
// owns everything else: the label, the insets, the layers, the idle and active looks, the begin
// and end animations and the text rectangle.
//
// The field is its own delegate. Editing shows the active look; ending with an empty text goes
// back to idle, ending with text keeps the active look. The idle look is laid out when the field
// is first shown (the phone's first drawing), whatever state it is in then.
class AnimatedPlaceholderTextField : public TextField, public TextFieldDelegate {
  Q_OBJECT
 public:
  ~AnimatedPlaceholderTextField() override;

  // The moving placeholder; an owner may change its text.
  Label* placeHolderLabel() const { return placeHolderLabel_; }

  QPointF placeholderInset() const { return style_.placeholderInset; }
  void setPlaceholderInset(const QPointF& inset);
  QPointF textFieldInset() const { return style_.textFieldInset; }
  void setTextFieldInset(const QPointF& inset);
  // The line height of the member's placeholder-height font at 0.7 times the field's font size,
  // plus the placeholder inset's y; a font the system lacks counts as a line height of 0.
  qreal placeholderHeight() const;

  // The layer playing `role`, or null when this member has none.
  FieldLayer* fieldLayer(FieldLayerRole role) const;
  // Whether editing has put the field in its active look (and no empty end has taken it back).
  bool isActive() const { return active_; }

  // Where the text is drawn, editing or not.
  QRectF textRectForBounds(const QRectF& bounds) const;
  QRectF editingRectForBounds(const QRectF& bounds) const { return textRectForBounds(bounds); }

  // Lays out the idle look and adds the member's drawings: what the first display does.
  void drawRect();

  void textFieldDidBeginEditing(TextField* textField) override;
  void textFieldDidEndEditing(TextField* textField) override;
  bool textFieldShouldReturn(TextField* textField) override;

 protected:
  // `frame` (if valid) is the field's frame at creation, as a nib would give it.
  AnimatedPlaceholderTextField(AnimatedFieldStyle style, QWidget* parent, const QRect& frame);

  const AnimatedFieldStyle& style() const { return style_; }
  FieldMetrics metrics() const;

  // Called by drawRect after the idle look: a member adds what it draws beyond its style.
  virtual void setBorderLayer() {}
  // Whether editing that begins now plays the begin animation.
  virtual bool beginsAnimation() const { return true; }
  // Called as the begin (or end) animation starts: a member's motion that is not a look.
  virtual void beginAnimationStarted() {}
  virtual void endAnimationStarted() {}

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLook(const FieldLook& look);
  void play(const std::vector<FieldMotion>& motions);
  void playStage(const std::vector<FieldMotion>& motions, size_t index, int generation);
  FieldLayerState layerStateFor(const FieldLayerLook& look, const FieldMetrics& metrics) const;
  void setLabelFontSize(int size);
  void setLabelScale(qreal scale);
  void placeEditor();

  AnimatedFieldStyle style_;
  Label* placeHolderLabel_;
  std::array<std::unique_ptr<FieldLayer>, 4> layers_;
  std::vector<FieldLayer*> drawingOrder_;
  std::vector<AnimationHandle> running_;
  qreal labelScale_ = 1;
  int generation_ = 0;
  bool active_ = false;
  bool drawn_ = false;
};
