/*
 * Shows multi-line text in a QTextEdit and puts a person's changes to a delegate. Events to the
 * editor and to its viewport share one wrapper, which notes the cursor, lets Qt act and, if the
 * document changed, has endUserEvent ask and then keep the change or restore the text. A kept
 * change goes through textChangedByUser to the delegate and then to the notification centre. The
 * inset is stored as margins of the document's root frame, so it must be applied again when the
 * text is replaced. A content size set by code holds until the text or the inset changes.
 */
#include "Platform/UI/TextView.h"

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/TextEditingSession.h"
#include "Platform/UI/TextViewDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QVBoxLayout>

// The Qt text editor that shows the view's text and reports every change to the view first.
class TextViewEditor : public QTextEdit, public TextEditingSession {
 public:
  explicit TextViewEditor(TextView* view) : QTextEdit(view), view_(view) {
    // The session compares plain text, so pasted formatting is kept out.
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Reading the whole text after every event (paints, mouse moves) would cost a copy each time:
    // only events during which the document changed are looked at.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { documentChanged_ = true; });
  }

 protected:
  bool event(QEvent* event) override {
    return handleUserEvent([&] { return QTextEdit::event(event); });
  }

  // Mouse, drops and the context menu arrive through the viewport.
  bool viewportEvent(QEvent* event) override {
    return handleUserEvent([&] { return QTextEdit::viewportEvent(event); });
  }

  void inputMethodEvent(QInputMethodEvent* event) override { handleInputMethodEvent(event); }

  template <class Handler>
  bool handleUserEvent(Handler handler) {
    // event() and viewportEvent() share this counter, so a nested event leaves the question to the
    // outermost one.
    ++eventDepth_;
    const QTextCursor cursor = textCursor();
    // The text is left out to save a copy: endUserEvent fills in the committed text before
    // restoring.
    const EditorState before{QString(), cursor.position(), cursor.selectionStart(),
                             cursor.selectionEnd() - cursor.selectionStart()};
    const bool handled = handler();
    --eventDepth_;
    if (eventDepth_ == 0 && documentChanged_) {
      // Cleared before the question, since a restore can change the document and set it again.
      // That costs the next event one comparison, which finds the text equal to the committed one
      // and asks nothing.
      documentChanged_ = false;
      endUserEvent(before);
    }
    return handled;
  }

  void focusInEvent(QFocusEvent* event) override {
    // After a popup editing is still on, so the delegate is not asked again when the focus
    // returns.
    if (!view_->isEditing() && !view_->editingMayBegin()) {
      clearFocus();
      return;
    }
    QTextEdit::focusInEvent(event);
    if (!view_->isEditing()) view_->editingBegan();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QTextEdit::focusOutEvent(event);
    // Null once the view's destructor has called forgetView.
    if (!view_) return;
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (view_->isEditing()) view_->editingEnded();
  }

  void paintEvent(QPaintEvent* event) override {
    QTextEdit::paintEvent(event);
    // text() includes the composition, so the placeholder goes with the first composed letter,
    // before anything is committed.
    if (view_->placeholder_.isEmpty() || !text().isEmpty()) return;
    const QMargins inset = view_->textContainerInset();
    const int left = inset.left() + TextView::kLineFragmentPadding;
    // Starts where applyInset puts the first line and subtracts the scroll value to move with the
    // text: a top inset of 8 scrolled by 3 gives 5. The width sets the wrapping; the large height
    // leaves room for the lines.
    const QRect area(left, inset.top() - verticalScrollBar()->value(),
                     viewport()->width() - left - inset.right() - TextView::kLineFragmentPadding, 100000);
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(view_->placeholderColor());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, view_->placeholder_);
  }

  EditorState editorState() const override {
    const QTextCursor cursor = textCursor();
    return {toPlainText(), cursor.position(), cursor.selectionStart(),
            cursor.selectionEnd() - cursor.selectionStart()};
  }

  void restoreEditor(const EditorState& state) override {
    // Equal text is left alone, since setPlainText throws away the undo history. It also resets
    // the root frame's format, hence the inset is applied again.
    if (toPlainText() != state.text) {
      setPlainText(state.text);
      view_->applyInset();
    }
    QTextCursor cursor(document());
    if (state.selectionLength > 0) {
      cursor.setPosition(state.selectionStart);
      cursor.setPosition(state.selectionStart + state.selectionLength, QTextCursor::KeepAnchor);
    } else {
      cursor.setPosition(std::clamp(state.cursor, 0, int(state.text.size())));
    }
    setTextCursor(cursor);
    view_->contentSizeOverride_.reset();
  }

  void applyInputMethodEvent(QInputMethodEvent* event) override { QTextEdit::inputMethodEvent(event); }

  void dropEditorComposition() override {
    // An event with neither preedit nor commit text empties the composition and inserts nothing.
    QInputMethodEvent cancel;
    QTextEdit::inputMethodEvent(&cancel);
  }

  bool shouldChange(const TextReplacement& change) override {
    TextViewDelegate* delegate = view_->delegate();
    return !delegate || delegate->textViewShouldChangeTextInRange(view_, change.range, change.text);
  }

  void didChange() override { view_->textChangedByUser(); }

 public:
  void forgetView() { view_ = nullptr; }

 private:
  TextView* view_;
  int eventDepth_ = 0;
  bool documentChanged_ = false;
};

TextView::TextView(QWidget* parent) : QWidget(parent), editor_(new TextViewEditor(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  setFocusProxy(editor_);
  placeholderColor_ = kPlaceholderGrey;
  applyInset();
  updateLook();
}

TextView::~TextView() {
  // A focused editor loses the focus while the widgets go; by then there is no text view to tell.
  editor_->forgetView();
}

QString TextView::text() const { return editor_->text(); }

void TextView::setText(const QString& text) {
  // This path does not pass through textChangedByUser, so the delegate's textViewDidChange is not
  // called from there.
  editor_->replaceAllText(text);
  contentSizeOverride_.reset();
  textDidSetInCode();
}

bool TextView::hasMarkedText() const { return editor_->hasMarkedText(); }
std::optional<TextRange> TextView::markedTextRange() const { return editor_->markedTextRange(); }
QTextEdit* TextView::editor() const { return editor_; }

void TextView::setPlaceholder(const QString& placeholder) {
  placeholder_ = placeholder;
  // The placeholder is painted on the viewport, so that is the widget to repaint.
  editor_->viewport()->update();
}

void TextView::setPlaceholderColor(const QColor& color) {
  placeholderColor_ = color;
  editor_->viewport()->update();
}

void TextView::setTextColor(const QColor& color) {
  textColor_ = color;
  updateLook();
}

void TextView::setTextContainerInset(const QMargins& inset) {
  inset_ = inset;
  applyInset();
}

QSizeF TextView::contentSize() const {
  if (contentSizeOverride_) return *contentSizeOverride_;
  QTextDocument* document = editor_->document();
  document->setTextWidth(editor_->viewport()->width());
  return {qreal(editor_->viewport()->width()), document->size().height()};
}

void TextView::setContentSize(const QSizeF& size) {
  contentSizeOverride_ = size;
  // The size is only reported back by contentSize(), not given to the document. In a viewport 200
  // high, 150 scrolls to the top and 250 leaves the position alone.
  if (size.height() <= editor_->viewport()->height()) editor_->verticalScrollBar()->setValue(0);
}

bool TextView::isFirstResponder() const { return editor_->hasFocus(); }

bool TextView::becomeFirstResponder() {
  if (!isEnabled() || !isVisible()) return false;
  editor_->setFocus(Qt::OtherFocusReason);
  return editor_->hasFocus();
}

bool TextView::resignFirstResponder() {
  if (editor_->hasFocus()) editor_->clearFocus();
  return true;
}

bool TextView::editingMayBegin() {
  TextViewDelegate* delegate = delegate_.get();
  return isEnabled() && (!delegate || delegate->textViewShouldBeginEditing(this));
}

void TextView::editingBegan() {
  editing_ = true;
  if (TextViewDelegate* delegate = delegate_.get()) delegate->textViewDidBeginEditing(this);
}

void TextView::editingEnded() {
  editing_ = false;
  if (TextViewDelegate* delegate = delegate_.get()) delegate->textViewDidEndEditing(this);
}

void TextView::textChangedByUser() {
  contentSizeOverride_.reset();
  editor_->viewport()->update();
  // The delegate may delete the view in its callback; the pointer then turns null and the
  // notification is not sent.
  QPointer<TextView> self(this);
  if (TextViewDelegate* delegate = delegate_.get()) delegate->textViewDidChange(this);
  if (self) NotificationCenter::defaultCenter().postNotification(UITextViewTextDidChangeNotification, this);
}

void TextView::applyInset() {
  QTextDocument* document = editor_->document();
  // Zeroed so that Qt's own document margin does not add to the inset.
  document->setDocumentMargin(0);
  QTextFrameFormat format = document->rootFrame()->frameFormat();
  format.setTopMargin(inset_.top());
  format.setBottomMargin(inset_.bottom());
  format.setLeftMargin(inset_.left() + kLineFragmentPadding);
  format.setRightMargin(inset_.right() + kLineFragmentPadding);
  document->rootFrame()->setFrameFormat(format);
  contentSizeOverride_.reset();
}

void TextView::updateLook() {
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, textColor_);
  // A transparent base lets what lies behind the editor show through.
  palette.setColor(QPalette::Base, Qt::transparent);
  editor_->setPalette(palette);
}
