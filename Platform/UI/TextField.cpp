/*
 * Runs a single-line Qt editor under a delegate's control. Events pass through event(), which
 * notes the editor's state, lets QLineEdit act and has endUserEvent compare the text with the
 * committed one; a difference is put to the delegate, and a refusal takes it back. Input-method
 * events are asked about before they are applied. Focus events drive the editing state, which
 * decides the clear button. Text set by code updates the committed text at once, leaving no
 * difference to ask about.
 */
#include "Platform/UI/TextField.h"

#include "Platform/UI/TextEditingSession.h"
#include "Platform/UI/TextFieldDelegate.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// What a pad keyboard has keys for; the full keyboards type anything.
bool keyboardCanType(KeyboardType type, const QString& text) {
  QString extra;
  switch (type) {
    // With nothing extra only 0 to 9 pass, so the number pad takes "7" and drops ".", while the
    // decimal pad takes both.
    case KeyboardTypeNumberPad: break;
    case KeyboardTypePhonePad: extra = QStringLiteral("+*#"); break;
    case KeyboardTypeDecimalPad: extra = QStringLiteral("."); break;
    default: return true;
  }
  for (const QChar c : text) {
    if (!(c >= u'0' && c <= u'9') && !extra.contains(c)) return false;
  }
  return true;
}

}  // namespace

// The Qt line editor that shows the field's text and reports every change to the field first.
class TextFieldEditor : public QLineEdit, public TextEditingSession {
 public:
  using TextEditingSession::text;  // the field's text: the committed text with the composition

  explicit TextFieldEditor(TextField* field) : QLineEdit(field), field_(field) {
    setFrame(false);
    // setText does not emit textEdited, so text set by code does not come here. The committed text
    // is still the one before the edit; a refusal brings it back with the cursor at its end.
    connect(this, &QLineEdit::textEdited, this, [this] {
      // Edits that arrive outside the events below (the clear button) are asked about here.
      if (eventDepth_ == 0 && !restoring_) endUserEvent({committedText(), int(committedText().size()), 0, 0});
    });
  }

 protected:
  bool event(QEvent* event) override {
    // Handling one event can send another to the editor. The depth then goes 1, 2, 1, 0, and the
    // text is compared once, at 0, with the outermost state kept for a refusal.
    ++eventDepth_;
    const EditorState before = beginUserEvent();
    const bool handled = QLineEdit::event(event);
    --eventDepth_;
    if (eventDepth_ == 0) endUserEvent(before);
    return handled;
  }

  void keyPressEvent(QKeyEvent* event) override {
    // Return stops here and never reaches QLineEdit; accepting it keeps it from travelling on to
    // the parent widgets.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      field_->returnPressed();
      event->accept();
      return;
    }
    // Shortcuts and unprintable keys such as backspace do not count as typing, so the pads let
    // them through.
    const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) &&
                        !event->text().isEmpty() && event->text().at(0).isPrint();
    if (typing && !keyboardCanType(field_->keyboardType(), event->text())) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

  void inputMethodEvent(QInputMethodEvent* event) override { handleInputMethodEvent(event); }

  void focusInEvent(QFocusEvent* event) override {
    // Refused focus is given up before QLineEdit sees it, and the focus-out that follows finds
    // editing off and reports nothing. After a popup editing is still on, so the delegate is not
    // asked again.
    if (!field_->isEditing() && !field_->editingMayBegin()) {
      clearFocus();
      return;
    }
    QLineEdit::focusInEvent(event);
    if (!field_->isEditing()) field_->editingBegan();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a moment does not end editing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (field_->isEditing()) field_->editingEnded();
  }

  EditorState editorState() const override {
    // QLineEdit gives -1 when nothing is selected; the cursor stands in, so cursor 2 yields start
    // 2, length 0.
    const int start = selectionStart();
    return {QLineEdit::text(), cursorPosition(), start < 0 ? cursorPosition() : start, int(selectedText().size())};
  }

  void restoreEditor(const EditorState& state) override {
    restoring_ = true;
    QLineEdit::setText(state.text);
    if (state.selectionLength > 0) {
      setSelection(state.selectionStart, state.selectionLength);
    } else {
      setCursorPosition(state.cursor);
    }
    restoring_ = false;
  }

  // The base handler is named outright: a virtual call would come back to handleInputMethodEvent
  // and never end.
  void applyInputMethodEvent(QInputMethodEvent* event) override { QLineEdit::inputMethodEvent(event); }

  void dropEditorComposition() override {
    QInputMethodEvent cancel;
    QLineEdit::inputMethodEvent(&cancel);
  }

  // For typed keys the editor has already changed by now, but the field's text() still gives the
  // committed text, so the range fits what the delegate reads.
  bool shouldChange(const TextReplacement& change) override {
    TextFieldDelegate* delegate = field_->delegate();
    return !delegate || delegate->textFieldShouldChangeCharactersInRange(field_, change.range, change.text);
  }

  void didChange() override { field_->sendActionsForControlEvents(ControlEventEditingChanged); }

 private:
  TextField* field_;
  int eventDepth_ = 0;
  bool restoring_ = false;
};

TextField::TextField(QWidget* parent) : Control(parent), editor_(new TextFieldEditor(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  setFocusProxy(editor_);
  setPlaceholderColor(kPlaceholderGrey);
}

TextField::~TextField() {
  // A focused editor loses the focus while it is deleted. Deleted here, while this field is whole,
  // with editing over and nobody listening any more, it reports nothing (QWidget's destructor would
  // delete it after the field's own parts are gone, and its news would reach a half-destroyed field).
  removeAllTargets();
  editing_ = false;
  delete editor_;
}

QString TextField::text() const { return editor_->text(); }
// When the delegate calls this while being asked, the new text stays whatever it answers.
void TextField::setText(const QString& text) { editor_->replaceAllText(text); }
bool TextField::hasMarkedText() const { return editor_->hasMarkedText(); }
std::optional<TextRange> TextField::markedTextRange() const { return editor_->markedTextRange(); }
QString TextField::placeholder() const { return editor_->placeholderText(); }
void TextField::setPlaceholder(const QString& placeholder) { editor_->setPlaceholderText(placeholder); }
QLineEdit* TextField::editor() const { return editor_; }

void TextField::setPlaceholderColor(const QColor& color) {
  placeholderColor_ = color;
  updateLook();
}

void TextField::setTextColor(const QColor& color) {
  textColor_ = color;
  updateLook();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  editor_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  updateLook();
}

bool TextField::isClearButtonShown() const { return editor_->isClearButtonEnabled() && hasText(); }

bool TextField::isFirstResponder() const { return editor_->hasFocus(); }

bool TextField::becomeFirstResponder() {
  if (!isEnabled() || !isVisible()) return false;
  editor_->setFocus(Qt::OtherFocusReason);
  // The delegate may refuse inside focusInEvent, which drops the focus again, so the outcome is
  // read back.
  return editor_->hasFocus();
}

bool TextField::resignFirstResponder() {
  if (editor_->hasFocus()) editor_->clearFocus();
  return true;
}

QSize TextField::sizeHint() const { return editor_->sizeHint(); }

void TextField::changeEvent(QEvent* event) {
  Control::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) resignFirstResponder();
}

bool TextField::editingMayBegin() {
  TextFieldDelegate* delegate = delegate_.get();
  return isEnabled() && (!delegate || delegate->textFieldShouldBeginEditing(this));
}

void TextField::editingBegan() {
  editing_ = true;
  updateLook();
  if (TextFieldDelegate* delegate = delegate_.get()) delegate->textFieldDidBeginEditing(this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
}

void TextField::editingEnded() {
  editing_ = false;
  updateLook();
  if (TextFieldDelegate* delegate = delegate_.get()) delegate->textFieldDidEndEditing(this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
}

void TextField::returnPressed() {
  TextFieldDelegate* delegate = delegate_.get();
  // Without a delegate the answer is yes. Nothing here takes the focus away, so editing goes on
  // unless the delegate or a target ends it.
  if (!delegate || delegate->textFieldShouldReturn(this)) sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

void TextField::updateLook() {
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, textColor_);
  palette.setColor(QPalette::PlaceholderText, placeholderColor_);
  palette.setColor(QPalette::Base, Qt::transparent);
  editor_->setPalette(palette);
  // WhileEditing with editing_ false gives no button; editingBegan and editingEnded call this
  // again to switch it.
  editor_->setClearButtonEnabled(clearButtonMode_ == TextFieldViewModeAlways ||
                                 (clearButtonMode_ == TextFieldViewModeWhileEditing && editing_) ||
                                 (clearButtonMode_ == TextFieldViewModeUnlessEditing && !editing_));
}
