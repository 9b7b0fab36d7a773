#pragma once

#include "Platform/UI/TextReplacement.h"

#include <QColor>
#include <QString>

#include <optional>

class QInputMethodEvent;

// The platform's placeholder grey, the colour a field's or a text view's placeholder starts with.
inline const QColor kPlaceholderGrey(199, 199, 205);

// The editing rules that a single-line field and a multi-line text view share, kept apart from the
// Qt editor widget that shows the text. The owner is asked about every change a person makes (typed
// keys, paste, cut, drops, input-method commits and compositions) before it counts, and a refused
// change is taken back. The text it reports is the committed text with the input method's
// composition (marked text) at its place, as the phone shows it while a syllable is being composed.
class TextEditingSession {
 public:
  struct EditorState {
    QString text;  // the editor's committed text
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
  };

  virtual ~TextEditingSession() = default;

  // Committed text and marked text together.
  QString text() const;
  // The editor's text without the composition.
  QString committedText() const { return committed_; }
  // While a change is being asked about: whether that change is a composition (marked text) the input
  // method may still replace; otherwise whether a composition is in progress.
  bool hasMarkedText() const;
  // The composition's place in text(); during a question about a composition, where it would lie.
  std::optional<TextRange> markedTextRange() const;
  bool isAskingAboutChange() const { return asking_; }

  // Text set by code: asks nobody, ends a composition.
  void replaceAllText(const QString& text);

 protected:
  // What the editor shows now.
  virtual EditorState editorState() const = 0;
  // Puts the editor back without any question (cursor and selection included).
  virtual void restoreEditor(const EditorState& state) = 0;
  // Hands an input-method event to the editor's own handling.
  virtual void applyInputMethodEvent(QInputMethodEvent* event) = 0;
  // Drops the editor's shown composition, if any, without committing it.
  virtual void dropEditorComposition() = 0;
  // The owner's question; true lets the change happen.
  virtual bool shouldChange(const TextReplacement& change) = 0;
  // After an accepted change (the composition's included).
  virtual void didChange() = 0;

  // To be called around every event the editor handles: a change found afterwards is asked about.
  EditorState beginUserEvent() const { return editorState(); }
  void endUserEvent(const EditorState& before);
  // Handles the event instead of the editor's own handler.
  void handleInputMethodEvent(QInputMethodEvent* event);

 private:
  bool ask(const TextReplacement& change, bool marked);

  QString committed_;
  QString marked_;
  int markedAt_ = 0;
  bool asking_ = false;
  bool askingMarked_ = false;
  TextRange askingRange_;
  quint64 programmaticSets_ = 0;
};
