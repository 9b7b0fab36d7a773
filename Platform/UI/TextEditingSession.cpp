#include "Platform/UI/TextEditingSession.h"

#include <QInputMethodEvent>

#include <algorithm>

QString TextEditingSession::text() const {
  if (marked_.isEmpty()) return committed_;
  QString shown = committed_;
  return shown.insert(std::clamp(markedAt_, 0, int(committed_.size())), marked_);
}

bool TextEditingSession::hasMarkedText() const { return asking_ ? askingMarked_ : !marked_.isEmpty(); }

std::optional<TextRange> TextEditingSession::markedTextRange() const {
  if (asking_) return askingMarked_ ? std::optional<TextRange>(askingRange_) : std::nullopt;
  if (marked_.isEmpty()) return std::nullopt;
  return TextRange{markedAt_, int(marked_.size())};
}

void TextEditingSession::replaceAllText(const QString& text) {
  ++programmaticSets_;
  if (!marked_.isEmpty()) {
    marked_.clear();
    dropEditorComposition();
  }
  committed_ = text;
  restoreEditor({text, int(text.size()), 0, 0});
}

bool TextEditingSession::ask(const TextReplacement& change, bool marked) {
  const bool wasAsking = asking_, wasMarked = askingMarked_;
  const TextRange wasRange = askingRange_;
  asking_ = true;
  askingMarked_ = marked;
  askingRange_ = {change.range.location, int(change.text.size())};
  const bool allowed = shouldChange(change);
  asking_ = wasAsking;
  askingMarked_ = wasMarked;
  askingRange_ = wasRange;
  return allowed;
}

void TextEditingSession::endUserEvent(const EditorState& before) {
  const EditorState now = editorState();
  if (now.text == committed_) return;
  if (!marked_.isEmpty()) {
    // The editor changed its text some other way while a syllable was being composed: the
    // composition is over and what it showed is not part of the text.
    marked_.clear();
    dropEditorComposition();
  }
  const quint64 setsBefore = programmaticSets_;
  const bool allowed = ask(TextReplacement::between(committed_, now.text, now.cursor), false);
  // An owner that put text of its own in place while it was asked has the last word.
  if (programmaticSets_ != setsBefore) return;
  if (allowed) {
    committed_ = now.text;
    didChange();
    return;
  }
  EditorState back = before;
  back.text = committed_;
  restoreEditor(back);
}

void TextEditingSession::handleInputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  const QString preedit = event->preeditString();
  const bool composing = !marked_.isEmpty();
  const bool changesText = !commit.isEmpty() || preedit != marked_ || event->replacementLength() > 0;
  if (!changesText) {  // attributes only (cursor shape, underline)
    applyInputMethodEvent(event);
    return;
  }

  const EditorState before = editorState();
  const QString textBefore = text();
  TextRange target{before.cursor, 0};
  if (composing) {
    target = {markedAt_, int(marked_.size())};
  } else if (event->replacementLength() > 0) {
    target = {before.cursor + event->replacementStart(), event->replacementLength()};
  } else if (before.selectionLength > 0) {
    target = {before.selectionStart, before.selectionLength};
  }

  const quint64 setsBefore = programmaticSets_;
  bool applyPreedit = true;
  if (!commit.isEmpty()) {
    if (!ask({target, commit}, false)) {
      // A refused commit ends the composition with nothing put in.
      if (programmaticSets_ == setsBefore && composing) {
        marked_.clear();
        dropEditorComposition();
        didChange();
      }
      return;
    }
    if (!preedit.isEmpty()) applyPreedit = ask({{target.location + int(commit.size()), 0}, preedit}, true);
  } else if (!preedit.isEmpty()) {
    // A refused composition keeps whatever was shown before it.
    if (!ask({target, preedit}, true)) return;
  }
  // else: the input method took its composition back; nothing to ask.
  if (programmaticSets_ != setsBefore) return;

  if (applyPreedit) {
    applyInputMethodEvent(event);
  } else {
    QInputMethodEvent commitOnly;
    commitOnly.setCommitString(commit, event->replacementStart(), event->replacementLength());
    applyInputMethodEvent(&commitOnly);
  }
  const EditorState after = editorState();
  committed_ = after.text;
  marked_ = applyPreedit ? preedit : QString();
  markedAt_ = after.cursor;
  if (text() != textBefore || composing != !marked_.isEmpty()) didChange();
}
